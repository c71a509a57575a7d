#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;

/// The engine's meshes by name, so every racer with a "Capsule" shares one mesh (and the drawing
/// back-end uploads it once). The basic shapes are built on first use: "Box" (1 m cube), "Sphere"
/// (0.5 m radius), "Capsule" (0.5 m radius, 2 m tall along y), "Cylinder" (0.5 m radius, 2 m tall),
/// "Cone" (0.5 m radius, 1 m tall, apex up), "Plane" (10 x 10 m on xz, facing up) and "Quad" (1 x 1
/// m on xy, facing -z, towards a camera that looks along +z). Every shape is centred on its origin.
class MeshLibrary final : public EngineSystem {
public:
  /// The engine's library; added to the engine's systems on first use.
  static MeshLibrary& Of(Engine& engine);

  /// The mesh with this name, or nullptr when none is registered and it is no basic shape.
  std::shared_ptr<const Mesh> Get(const std::string& name);
  /// Adds (or replaces) a mesh under a name; renderers holding the old one keep it.
  std::shared_ptr<const Mesh> Register(const std::string& name, Mesh mesh);

  /// The basic shapes, built fresh.
  static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
  static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
  static Mesh Quad(float width = 1.0f, float height = 1.0f);
  /// A box of this size whose edges and corners are rounded with this radius (at most half the
  /// smallest side), each rounded quarter in `bands` steps.
  static Mesh RoundedBox(const glm::vec3& size, float radius, int bands = 3);
  /// A surface turned about the y axis from a profile of (distance from the axis, height) points
  /// listed bottom to top. A point of distance 0 closes that end in a pole; an open end is closed
  /// with a flat disc. A point given twice makes a sharp edge there (a hat's brim).
  static Mesh Lathe(const std::vector<glm::vec2>& profile, int segments = 24);

private:
  static std::unique_ptr<Mesh> BuildBasic(const std::string& name);

  std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace engine
