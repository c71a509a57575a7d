#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh at its object's transform with a material. Plain data: headless runs keep and
/// change it (the race swaps the doll's material) and nothing is drawn. Renderers with the same
/// mesh and material are drawn together in one call.
class MeshRenderer : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = MeshRenderer;
  const std::type_info* RegistryKind() const override { return &typeid(MeshRenderer); }

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> meshToDraw, std::shared_ptr<Material> material)
      : mesh(std::move(meshToDraw)), sharedMaterial(std::move(material)) {}

  /// Whether the back-end should draw the outline: asked for and wider than nothing.
  bool OutlineVisible() const { return outline && outlineWidth > 0.0f; }

  std::shared_ptr<const Mesh> mesh;                ///< nothing is drawn without one
  std::shared_ptr<Material> sharedMaterial;        ///< a plain white lit look without one
  /// Drawn into the sun's shadow map in the mesh's place: a coarse stand-in of about the same
  /// outline, far cheaper for a crowd. Null: the mesh itself casts.
  std::shared_ptr<const Mesh> shadowMesh;
  /// Drawn in the mesh's place once the object stands farther than farDistance metres from the
  /// camera: a coarser build of the same figure, so a distant crowd costs fewer vertices. Null, or
  /// a farDistance of 0: the mesh is drawn at every distance.
  std::shared_ptr<const Mesh> farMesh;
  float farDistance = 0.0f;
  bool outline = false;                            ///< draw a solid silhouette edge round the mesh
  glm::vec4 outlineColor{1.0f, 0.0f, 0.0f, 1.0f};  ///< RGBA 0..1
  float outlineWidth = 5.0f;                       ///< screen pixels; 0 hides the outline
};

}  // namespace engine
