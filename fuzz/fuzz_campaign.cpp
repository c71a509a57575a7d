// needs: src/services/AdsCampaignCollection.h
// The campaign service's answer and the campaign cache, as a hostile server or disk hands them
// over. The first byte picks: even, the answer's JSON text; odd, the cache's object stream. A
// collection that reads must write and read back alike.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "src/services/AdsCampaignCollection.h"
#include "src/state/ObjectStreamString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool cache = (data[0] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  AdsCampaignCollection collection;
  try {
    collection = AdsCampaignCollection::FromJson(cache ? ObjectStreamString::Read(bytes) : std::string(bytes));
  } catch (const std::exception&) {
    return 0;
  }
  const std::string text = collection.ToJson();
  if (AdsCampaignCollection::FromJson(ObjectStreamString::Read(ObjectStreamString::Write(text))).ToJson() != text)
    std::abort();
  return 0;
}
