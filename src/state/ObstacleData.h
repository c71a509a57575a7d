#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

/// One obstacle placed on a level of the catalogue.
class ObstacleData {
public:
  std::string ID;              ///< name of the obstacle template to copy
  glm::vec3 Position{0.0f};    ///< world position, metres (the obstacle containers sit at the origin)
  glm::vec3 LocalScale{1.0f};  ///< local scale
  glm::vec3 Rotation{0.0f};    ///< world rotation as Euler angles, degrees

  friend bool operator==(const ObstacleData&, const ObstacleData&) = default;
};

/// {"ID":..,"Position":..,"LocalScale":..,"Rotation":..}, each vector as {"x":..,"y":..,"z":..} in
/// the shortest text of its floats; throws std::invalid_argument for a non-finite part.
void to_json(nlohmann::ordered_json& json, const ObstacleData& record);
/// Reads the members by name; a missing member (or vector part) leaves the field as it was. Throws
/// std::runtime_error naming the member for anything of the wrong type or range.
void from_json(const nlohmann::ordered_json& json, ObstacleData& record);
