#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Random;

/// One piece of a broken mesh: its triangles, moved so that its own centre is its origin.
struct MeshShard {
  Mesh mesh;               ///< the shard's triangles around its centre
  glm::vec3 center{0.0f};  ///< where the shard's centre sat in the source mesh's space, metres
};

/// Breaks a mesh at a point into shards. Seeds are scattered round the point (closer seeds give
/// smaller shards near the impact) and every triangle joins the seed nearest its centre, so the
/// shards tile the source exactly and no triangle is lost or doubled. Seeds that win no triangle
/// give no shard. Plain data and deterministic for a given random state: safe without a window.
std::vector<MeshShard> FractureMesh(const Mesh& source, const glm::vec3& localPoint, int shardCount,
                                    Random& random);

}  // namespace engine
