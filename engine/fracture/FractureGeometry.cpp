/*
 * Swaps a piece for flying shards of its mesh. Fracture cuts the mesh in the piece's local space,
 * has MakeShardObject turn each result into an object with a renderer and a FractureShard, then
 * switches the piece off. The public settings are read at that moment, so later changes to them do
 * not reach shards already made.
 */
#include "engine/fracture/FractureGeometry.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fracture/FractureShard.h"
#include "engine/fracture/MeshFracture.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::vector<GameObject*> FractureGeometry::Fracture(const glm::vec3& worldPoint) {
  std::vector<GameObject*> made;
  if (broken_) return made;
  // Set before the mesh check, so a piece without a mesh also counts as broken and warns only
  // once.
  broken_ = true;
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) {
    GetEngine().Logger().Warning("FractureGeometry: '" + gameObject().name() + "' has no mesh to break");
    gameObject().SetActive(false);
    return made;
  }
  const glm::vec3 localPoint = transform().InverseTransformPoint(worldPoint);
  auto shards = FractureMesh(*renderer->mesh, localPoint, shardCount, GetEngine().Rng());
  for (auto& shard : shards) made.push_back(&MakeShardObject(shard, worldPoint));
  gameObject().SetActive(false);
  return made;
}

GameObject& FractureGeometry::MakeShardObject(MeshShard& shard, const glm::vec3& worldPoint) {
  Engine& engine = GetEngine();
  const Transform& piece = transform();
  GameObject& object = engine.CreateGameObject(shard.mesh.name());
  object.SetLayer(gameObject().layer());
  Transform& t = object.transform();
  // The shard's mesh is centred on its own origin, so the object goes where that centre sat in the
  // piece.
  t.SetPosition(piece.TransformPoint(shard.center));
  t.SetRotation(piece.rotation());
  t.SetLocalScale(piece.lossyScale());

  const auto* source = GetComponent<MeshRenderer>();
  object.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(shard.mesh)),
                                    source->sharedMaterial);

  auto& flight = object.AddComponent<FractureShard>();
  Random& random = engine.Rng();
  glm::vec3 away = t.position() - worldPoint;
  const float len = glm::length(away);
  // A shard centred on the impact point has no direction to normalise, so it is sent straight up.
  away = len > 1e-4f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
  flight.velocity = away * burstSpeed + glm::vec3(0.0f, random.Range(0.0f, liftSpeed), 0.0f);
  flight.angularVelocity = glm::vec3(random.Range(-spinSpeed, spinSpeed), random.Range(-spinSpeed, spinSpeed),
                                     random.Range(-spinSpeed, spinSpeed));
  flight.lifetime = shardLifetime;
  return object;
}

}  // namespace engine
