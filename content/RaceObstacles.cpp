#include "content/RaceObstacles.h"

#include <string>

#include <glm/glm.hpp>

#include "content/RacerTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace {

struct Kind {
  const char* name;
  glm::vec3 size;  ///< metres; obstacles stand on the ground from their centre's height
  glm::vec4 color;
  const char* tag;  ///< nullptr for an obstacle to jump
};

// Low ones stay under a jump's height; walls are higher than any racer can clear.
const Kind kKinds[] = {
    {"LowBlock", {2.5f, 0.9f, 0.8f}, {0.85f, 0.6f, 0.2f, 1.0f}, nullptr},
    {"Hurdle", {4.0f, 0.6f, 0.4f}, {0.9f, 0.9f, 0.9f, 1.0f}, nullptr},
    {"Log", {5.0f, 0.7f, 0.7f}, {0.45f, 0.3f, 0.15f, 1.0f}, nullptr},
    {"Wall", {3.0f, 3.5f, 0.8f}, {0.4f, 0.45f, 0.55f, 1.0f}, "CantJump"},
    {"Pillar", {0.9f, 3.5f, 0.9f}, {0.55f, 0.55f, 0.6f, 1.0f}, "CantJump"},
    {"Saw", {2.0f, 1.6f, 0.3f}, {0.8f, 0.1f, 0.1f, 1.0f}, "DeadTrigger"},
    {"ElectricFence", {4.0f, 1.2f, 0.2f}, {0.2f, 0.6f, 1.0f, 1.0f}, "DeadTrigger"},
};

std::shared_ptr<const engine::Mesh> MeshOf(engine::Engine& engine, const Kind& kind) {
  engine::MeshLibrary& meshes = engine::MeshLibrary::Of(engine);
  const std::string name = std::string("Obstacles/") + kind.name;
  if (auto mesh = meshes.Get(name)) return mesh;
  return meshes.Register(name, engine::MeshLibrary::Box(kind.size));
}

}  // namespace

std::vector<const engine::Prefab*> RaceObstacles::Register(engine::Engine& engine) {
  std::vector<const engine::Prefab*> templates;
  for (const Kind& kind : kKinds) {
    templates.push_back(&engine.Prefabs().Register(
        std::string("Obstacles/") + kind.name, [kind](engine::GameObject& obstacle) {
          obstacle.SetLayer(RacerTemplates::kObstacleLayer);
          if (kind.tag) obstacle.SetTag(kind.tag);
          obstacle.AddComponent<engine::BoxCollider>(kind.size);
          // The look sits on the obstacle itself, so the camera can hide the very object its
          // line of sight hits; the level's own scale of the obstacle then sizes both alike.
          obstacle.AddComponent<engine::MeshRenderer>(MeshOf(obstacle.GetEngine(), kind),
                                                      engine::Material::Create(kind.name, kind.color));
        }));
  }
  return templates;
}
