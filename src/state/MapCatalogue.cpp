/*
 * Converts the level catalogue between text and records, and looks levels up by LevelID. Parse
 * stops at the first bad entry, so its caller gets the whole catalogue or an exception.
 */
#include "src/state/MapCatalogue.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "src/state/JsonFields.h"

std::vector<MapData> MapCatalogue::Parse(std::string_view text) {
  const auto json = nlohmann::ordered_json::parse(text);
  const auto& items = JsonFields::Array(json, "level catalogue");
  if (items.empty()) throw std::runtime_error("the level catalogue holds no level");
  std::vector<MapData> levels;
  levels.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      levels.push_back(items[i].get<MapData>());
    } catch (const std::exception& e) {
      // Puts the entry's index before the nested message, as in "level catalogue, entry 2:
      // obstacle 0: ...".
      throw std::runtime_error("level catalogue, entry " + std::to_string(i) + ": " + e.what());
    }
  }
  return levels;
}

std::string MapCatalogue::Write(const std::vector<MapData>& levels) {
  return JsonFields::Write(nlohmann::ordered_json(levels));
}

// The result refers into levels, so it lasts only while that vector is unchanged.
const MapData& MapCatalogue::GetMapData(const std::vector<MapData>& levels, int32_t level,
                                        engine::Random& rng) {
  if (levels.empty()) throw std::invalid_argument("the level catalogue holds no level");
  for (const MapData& map : levels) {
    if (map.LevelID == level) return map;
  }
  // The upper end is exclusive: five levels give 0 to 4.
  return levels[static_cast<size_t>(rng.Range(0, static_cast<int>(levels.size())))];
}
