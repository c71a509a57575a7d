// The save file as a hostile disk hands it over: the object stream first, then the record inside.
// Whatever decodes must encode and decode back to the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "src/state/ObjectStreamString.h"
#include "src/state/SaveFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  try {
    text = ObjectStreamString::Read(bytes);
  } catch (const std::exception&) {
    return 0;
  }
  if (ObjectStreamString::Read(ObjectStreamString::Write(text)) != text) std::abort();
  GameData record;
  try {
    record = SaveFileStore::Decode(bytes);
  } catch (const std::exception&) {
    return 0;
  }
  if (SaveFileStore::Decode(SaveFileStore::Encode(record)) != record) std::abort();
  return 0;
}
