#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ViewFrustum.h"

namespace engine {

class Camera;
class Engine;

/// What one frame draws, gathered from the scene without touching GL (so batching and ordering
/// are tested headless):
///  - opaque mesh renderers grouped by mesh and material, one instanced call per group;
///  - opaque sprites merged into one world-space mesh per picture, drawn with the opaque surfaces;
///  - outlines of the mesh renderers that show one, drawn after the opaque surfaces;
///  - blended surfaces (transparent materials, lines, sprites, particles) sorted far to near from
///    the camera, drawn after everything opaque; neighbours in that order built this frame with
///    the same look (the crowd's dust and blood) go out as one mesh, which draws just the same.
/// Given the view's aspect ratio, mesh renderers wholly outside the camera's view are left out.
/// A renderer with a far mesh is drawn with it once it stands beyond its far distance from the
/// camera. The opaque renderers of a look that joins its meshes go out as one mesh built in world
/// space, each culled and given its far mesh on its own first; while the same ones stand in the
/// same places the joined mesh is kept from frame to frame. Given the sun's shadow views, the
/// opaque surfaces that cast are gathered again for each, culled against that view's own box
/// rather than the camera's (a racer just out of sight still throws its shadow into the picture).
/// The first view is the sharpest and the later ones are read only where it has no texel, so a
/// caster wholly inside the first is left out of the rest. Lines, sprites and particles are built
/// as world-space meshes for the camera's position.
class DrawList {
public:
  /// Renderers that share a mesh and a material.
  struct Batch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<glm::mat4> models;  ///< one local-to-world matrix per renderer
  };
  /// What casts into one shadow view with one mesh; depth has no colour, so materials do not split
  /// it, only whether they are drawn from both sides. The small single-sided stand-ins of a crowd
  /// are joined into one mesh built this frame in world space (dynamic, with no models), so a
  /// crowd of many kinds casts in one call.
  struct Casters {
    std::shared_ptr<const Mesh> mesh;
    std::vector<glm::mat4> models;
    bool dynamic = false;
    /// Single-sided: the faces turned away from the sun are left out, as the camera leaves out
    /// those turned away from it (a closed shape throws the same outline either way).
    bool culled = true;
    /// Joined into the frame's one built mesh whatever its size (a look that joins its meshes).
    bool joins = false;
  };
  /// Casters of at most this many vertices are joined into the frame's one built mesh.
  static constexpr size_t kJoinedCasterVertices = 128;
  /// The silhouette edge of one renderer.
  struct Outline {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  ///< RGBA 0..1
    float width = 0.0f;     ///< screen pixels
  };
  /// Surfaces built this frame in world space that share one material, drawn in one call.
  struct Merged {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
  };
  /// One blended surface.
  struct Blended {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    glm::mat4 model{1.0f};  ///< identity for meshes built in world space
    bool dynamic = false;   ///< built this frame (line, sprite, particles)
    float depth = 0.0f;     ///< metres in front of the camera, for the ordering
  };

  /// Gathers the scene's live, enabled renderers for a camera; with an aspect ratio (width over
  /// height) above 0, only those that may show in its view. Each of shadowViews (a light's
  /// view-projection, its map's box from -1 to 1) gets its own list of casters.
  void Build(const Engine& engine, const Camera& camera, float aspect = 0.0f,
             std::span<const glm::mat4> shadowViews = {});

  const std::vector<Batch>& opaque() const { return opaque_; }
  /// Opaque sprites, one entry per picture.
  const std::vector<Merged>& opaqueMerged() const { return opaqueMerged_; }
  const std::vector<Outline>& outlines() const { return outlines_; }
  /// Far to near.
  const std::vector<Blended>& blended() const { return blended_; }
  /// The looks of the enabled effects with nothing to show this frame: what the scene may blend
  /// next, such as sparks waiting for the first shot.
  const std::vector<std::shared_ptr<const Material>>& idleEffects() const { return idleEffects_; }
  /// What casts into the shadow view of that place in Build's list; empty past its end. The
  /// small casters are joined into one mesh the first time a view's list is asked for.
  std::span<const Casters> casters(size_t view) const;
  /// A digest of what casts into that view and where (0 past its end): while it stays the same,
  /// a map drawn from that view still shows every shadow as it falls.
  uint64_t casterDigest(size_t view) const;

private:
  void AddMeshRenderers(const Engine& engine, const glm::vec3& eye);
  void AddCaster(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model, bool singleSided, bool joins);
  static void JoinSmallCasters(std::vector<Casters>& casters);
  void JoinLooks();
  void AddLines(const Engine& engine, const glm::vec3& eye);
  void AddSprites(const Engine& engine, const glm::vec3& right, const glm::vec3& up);
  void AddParticles(const Engine& engine, const glm::vec3& right, const glm::vec3& up);
  void AddDynamic(Mesh mesh, std::shared_ptr<const Material> material);
  void JoinNeighbours();
  std::shared_ptr<const Material> EffectLook(const std::string& texture, bool additive);
  float Depth(const glm::vec3& world) const;
  bool InView(const MeshBounds& bounds, const glm::mat4& model) const;
  struct Sphere {
    glm::vec3 center;
    float radius;
  };
  static Sphere SphereOf(const MeshBounds& bounds, const glm::mat4& model);
  static bool Inside(const ViewFrustum& view, const MeshBounds& bounds, const glm::mat4& model);
  const MeshBounds& BoundsOf(const std::shared_ptr<const Mesh>& mesh);

  glm::mat4 view_{1.0f};
  std::optional<ViewFrustum> frustum_;  // only with culling
  std::map<std::pair<std::string, bool>, std::shared_ptr<const Material>> effectLooks_;
  struct KnownBounds {
    MeshBounds bounds;
    std::weak_ptr<const Mesh> owner;
  };
  std::unordered_map<const Mesh*, KnownBounds> bounds_;
  size_t boundsKept_ = 0;  // entries left after the last sweep of gone meshes
  std::vector<Batch> opaque_;
  std::vector<Merged> opaqueMerged_;
  std::vector<Outline> outlines_;
  std::vector<Blended> blended_;
  std::vector<std::shared_ptr<const Material>> idleEffects_;
  std::vector<ViewFrustum> shadowViews_;
  mutable std::vector<std::vector<Casters>> casters_;  // one list a shadow view
  mutable std::vector<bool> castersJoined_;            // whether its small casters are joined yet
  std::vector<uint64_t> casterDigests_;
  // The renderers of each look that joins its meshes, as gathered this frame, in order.
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model;
    bool operator==(const Part& other) const { return mesh == other.mesh && model == other.model; }
  };
  std::vector<std::pair<std::shared_ptr<const Material>, std::vector<Part>>> toJoin_;
  // The last joined mesh of each such look, with the parts it was built from.
  struct Joined {
    std::weak_ptr<const Material> look;
    std::vector<Part> parts;
    std::shared_ptr<const Mesh> mesh;
  };
  std::unordered_map<const Material*, Joined> joined_;
  // The list's entry for a mesh, single-sided or not.
  std::vector<std::map<std::pair<const Mesh*, bool>, size_t>> casterOf_;
  std::shared_ptr<const Material> defaultMaterial_ = std::make_shared<Material>("Default");
  ParticleSystemRenderer defaultParticleLook_;  // for effects that carry no look of their own
};

}  // namespace engine
