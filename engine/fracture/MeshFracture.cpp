/*
 * Breaks a mesh by sorting whole triangles into groups, never splitting one. ScatterSeeds places
 * points round the impact, NearestSeed picks the one closest to a triangle's centre, and MakeShard
 * copies each non-empty group into a mesh of its own. Seeds and centres are compared in the source
 * mesh's local space.
 */
#include "engine/fracture/MeshFracture.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/core/Random.h"

namespace engine {

namespace {

std::vector<glm::vec3> ScatterSeeds(const Mesh& source, const glm::vec3& point, int count, Random& random) {
  const MeshBounds bounds = source.Bounds();
  // Half the diagonal of the bounds limits how far a seed lands from the point; the floor leaves
  // some spread even for a mesh of no size.
  const float reach = std::max(glm::length(bounds.size()) * 0.5f, 1e-3f);
  std::vector<glm::vec3> seeds{point};
  for (int i = 1; i < count; ++i) {
    // Squaring the distance crowds seeds near the impact, as a real crack spreads from it.
    const float t = random.Value();
    const glm::vec3 offset(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    const float len = glm::length(offset);
    const glm::vec3 dir = len > 1e-4f ? offset / len : glm::vec3(1.0f, 0.0f, 0.0f);
    // With reach 2, a draw of 0.5 puts the seed 0.5 away rather than 1.
    seeds.push_back(point + dir * (t * t * reach));
  }
  return seeds;
}

// Compares squared distances, which sort the same as real ones without a square root. On a tie the
// lower index wins, since only a strictly smaller distance replaces the best.
int NearestSeed(const std::vector<glm::vec3>& seeds, const glm::vec3& p) {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(seeds.size()); ++i) {
    const glm::vec3 d = seeds[i] - p;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

MeshShard MakeShard(const Mesh& source, const std::vector<int>& triangles, int number) {
  MeshShard shard{Mesh(source.name() + "_shard" + std::to_string(number)), glm::vec3(0.0f)};
  // Maps source vertex numbers to shard ones, so a shared corner is copied once: triangles 7, 8, 9
  // and 9, 8, 10 give four vertices, not six.
  std::unordered_map<uint32_t, uint32_t> remap;
  const auto& indices = source.indices();
  for (int t : triangles) {
    uint32_t corner[3];
    for (int k = 0; k < 3; ++k) {
      // Indices are used unchecked here; FractureMesh has already dropped triangles with bad ones.
      const uint32_t old = indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)];
      auto [it, added] = remap.try_emplace(old, 0u);
      if (added) it->second = shard.mesh.AddVertex(source.vertices()[old]);
      corner[k] = it->second;
    }
    shard.mesh.AddTriangle(corner[0], corner[1], corner[2]);
  }
  shard.center = shard.mesh.Bounds().center();
  for (auto& v : shard.mesh.vertices()) v.position -= shard.center;
  return shard;
}

}  // namespace

std::vector<MeshShard> FractureMesh(const Mesh& source, const glm::vec3& localPoint, int shardCount,
                                    Random& random) {
  std::vector<MeshShard> shards;
  if (source.triangleCount() == 0) return shards;
  // The count is raised to at least 1, so the impact point itself is a seed even when 0 is asked
  // for.
  const auto seeds = ScatterSeeds(source, localPoint, std::max(shardCount, 1), random);
  std::vector<std::vector<int>> members(seeds.size());
  const auto& indices = source.indices();
  const auto& vertices = source.vertices();
  for (int t = 0; t < source.triangleCount(); ++t) {
    const size_t base = static_cast<size_t>(t) * 3;
    // A triangle naming a corner the mesh lacks cannot be placed; it is left out of every shard.
    if (indices[base] >= vertices.size() || indices[base + 1] >= vertices.size() ||
        indices[base + 2] >= vertices.size())
      continue;
    const glm::vec3 centre = (vertices[indices[base]].position + vertices[indices[base + 1]].position +
                              vertices[indices[base + 2]].position) /
                             3.0f;
    members[static_cast<size_t>(NearestSeed(seeds, centre))].push_back(t);
  }
  // Numbered by the shards made so far, so empty groups leave no gaps in the names.
  for (const auto& triangles : members)
    if (!triangles.empty()) shards.push_back(MakeShard(source, triangles, static_cast<int>(shards.size())));
  return shards;
}

}  // namespace engine
