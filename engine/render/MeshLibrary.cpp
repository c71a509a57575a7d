/*
 * Hands out shared meshes by name, from a library that Of adds to the engine when it has none. Get
 * looks in the map first and builds a basic shape only on a miss, storing it for later calls.
 * Register writes to the same map, so a mesh registered as "Box" takes the place of the built-in
 * one.
 */
#include "engine/render/MeshLibrary.h"

#include <string_view>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

MeshLibrary& MeshLibrary::Of(Engine& engine) {
  if (auto* library = engine.GetSystem<MeshLibrary>()) return *library;
  return engine.AddSystem<MeshLibrary>();
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  auto basic = BuildBasic(name);
  if (!basic) return nullptr;
  std::shared_ptr<const Mesh> shared = std::move(basic);
  meshes_[name] = shared;
  return shared;
}

std::shared_ptr<const Mesh> MeshLibrary::Register(const std::string& name, Mesh mesh) {
  auto shared = std::make_shared<const Mesh>(std::move(mesh));
  meshes_[name] = shared;
  return shared;
}

std::unique_ptr<Mesh> MeshLibrary::BuildBasic(const std::string& name) {
  using Builder = Mesh (*)();
  // The lambdas supply the shapes' default arguments, which a plain pointer to Box or Sphere could
  // not do through a Builder without parameters.
  static constexpr std::pair<std::string_view, Builder> kBasic[] = {
      {"Box", [] { return Box(); }},         {"Sphere", [] { return Sphere(); }},
      {"Capsule", [] { return Capsule(); }}, {"Cylinder", [] { return Cylinder(); }},
      {"Cone", [] { return Cone(); }},       {"Plane", [] { return Plane(); }},
      {"Quad", [] { return Quad(); }},
  };
  for (const auto& [basicName, build] : kBasic)
    if (basicName == name) return std::make_unique<Mesh>(build());
  return nullptr;
}

}  // namespace engine
