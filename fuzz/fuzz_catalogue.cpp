// The level catalogue "MapLevels" as any text: a level that reads must write and read back alike.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "src/state/MapCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<MapData> levels;
  try {
    levels = MapCatalogue::Parse(text);
  } catch (const std::exception&) {
    return 0;
  }
  if (levels.empty()) std::abort();
  if (MapCatalogue::Write(MapCatalogue::Parse(MapCatalogue::Write(levels))) != MapCatalogue::Write(levels))
    std::abort();
  return 0;
}
