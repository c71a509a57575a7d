#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
struct MeshShard;

/// A breakable piece: an object with a MeshRenderer that, when broken at a point, is replaced by
/// shards of its mesh that burst away from the point and fall (FractureShard). The shards are new
/// root objects of the current scene, so they go with it; they share the piece's material. Works
/// headless: only mesh data is cut, nothing is uploaded.
class FractureGeometry final : public Behaviour {
public:
  /// Breaks the piece at a world point: hides it and returns the shards made. A piece breaks only
  /// once; later calls, and a piece without a mesh (logged), return no shards.
  std::vector<GameObject*> Fracture(const glm::vec3& worldPoint);
  /// The piece has been broken.
  bool IsBroken() const { return broken_; }

  int shardCount = 8;          ///< seeds scattered round the point; each gives at most one shard
  float burstSpeed = 1.5f;     ///< metres per second away from the point
  float liftSpeed = 1.0f;      ///< most upward metres per second added at random
  float spinSpeed = 180.0f;    ///< most degrees per second of spin about each axis
  float shardLifetime = 3.0f;  ///< seconds of scaled time before a shard is switched off

private:
  GameObject& MakeShardObject(MeshShard& shard, const glm::vec3& worldPoint);

  bool broken_ = false;
};

}  // namespace engine
