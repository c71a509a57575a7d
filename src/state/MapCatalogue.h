#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/state/MapData.h"

namespace engine {
class Random;
}

/// The level catalogue, the text asset "MapLevels": one compact JSON array of MapData in catalogue
/// order, written by the level editor and read once by the game when it boots.
class MapCatalogue {
public:
  MapCatalogue() = delete;

  /// The text asset that holds the catalogue.
  static constexpr const char* kAssetName = "MapLevels";

  /// The levels of a catalogue text, in file order. Throws (std::runtime_error, or the JSON parser's
  /// error, each saying which level and member is wrong) for malformed text, anything but an array,
  /// an empty array, or a level of the wrong shape.
  static std::vector<MapData> Parse(std::string_view text);
  /// The catalogue text of levels, as the level editor writes it.
  static std::string Write(const std::vector<MapData>& levels);

  /// The first level whose LevelID is level; when none is, one drawn uniformly from the whole
  /// catalogue (a fresh draw each call). Throws std::invalid_argument for an empty catalogue.
  static const MapData& GetMapData(const std::vector<MapData>& levels, int32_t level, engine::Random& rng);
};
