#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Scrolls three ground tiles towards this object's back without end: a tile that passes one
/// tile length behind the origin jumps to the front of the loop.
class RepeatTerrain : public engine::MonoBehaviour {
public:
  void Update() override;

  engine::Ref<engine::Transform> terrain1, terrain2, terrain3;  ///< the three ground tiles
  float speed = 15.0f;                                          ///< scrolling speed, metres per second
  float terrainSize = 500.0f;             ///< length of one tile along the world z axis, metres
  float numberOfTerrains = 3.0f;          ///< tiles in the loop
  float origXlocation = -250.0f;          ///< x given to a tile when it wraps, metres
  float origYlocation = -5.0f;            ///< y given to a tile when it wraps, metres
  float z1 = 0.0f, z2 = 0.0f, z3 = 0.0f;  ///< the tiles' z this frame, metres
  glm::vec3 newposition{0.0f};            ///< this frame's scroll step, metres

private:
  float Wrap(engine::Transform* tile, float z) const;
};
