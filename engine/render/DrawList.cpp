/*
 * Collects what a frame draws into lists that the renderer reads afterwards. Build empties the
 * lists, sets up the camera and shadow views, then lets each kind of renderer add its share: solid
 * surfaces go into batches or joined meshes, and blended ones into a single list that is sorted by
 * depth and then merged where neighbours match. Shadow casters are gathered in the same pass over
 * the mesh renderers, but joined only when casters() is called. Bounds, effect materials and
 * joined meshes outlive a frame, and the caches keyed by address hold weak pointers to notice when
 * an address has been reused.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
std::shared_ptr<const Material> EffectMaterial(std::string texture, bool additive) {
  auto material = std::make_shared<Material>("Effect");
  material->mainTexture = std::move(texture);
  material->lit = false;
  material->transparent = true;
  material->additive = additive;
  material->doubleSided = true;
  return material;
}

std::shared_ptr<const Material> OpaqueSpriteMaterial(std::string texture) {
  auto material = std::make_shared<Material>("Sprite");
  material->mainTexture = std::move(texture);
  material->lit = false;
  material->doubleSided = true;
  return material;
}

// A caster's place in a view's digest: the mesh it casts with and where it stands.
uint64_t Mixed(uint64_t digest, const void* mesh, bool singleSided, const glm::mat4& model) {
  // Each step depends on the digest so far, so the same casters met in another order give another
  // digest.
  const auto mix = [&digest](uint64_t word) {
    digest ^= word + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2);
  };
  // Doubling the address frees the lowest bit for the flag, so one mesh cast single-sided and
  // double-sided mixes in two different words.
  mix(reinterpret_cast<uintptr_t>(mesh) * 2 + (singleSided ? 1 : 0));
  uint64_t words[8];
  static_assert(sizeof(words) == sizeof(glm::mat4));
  // The matrix's 16 floats are taken as 8 words, bit for bit, so even the smallest movement alters
  // the digest.
  std::memcpy(words, &model, sizeof(words));
  for (uint64_t word : words) mix(word);
  return digest;
}
// Being other than 0, this tells a view without casters from a view past the end, for which
// casterDigest answers 0.
constexpr uint64_t kEmptyDigest = 0xcbf29ce484222325ull;

void Append(Mesh& into, const Mesh& from) {
  const auto first = static_cast<uint32_t>(into.vertices().size());
  into.vertices().insert(into.vertices().end(), from.vertices().begin(), from.vertices().end());
  // Indices are shifted past the vertices already there: with 8 in the target, index 2 becomes 10.
  // The two meshes must be different objects, as the insert reads one while growing the other.
  for (uint32_t index : from.indices()) into.indices().push_back(first + index);
}
}  // namespace

void DrawList::Build(const Engine& engine, const Camera& camera, float aspect,
                     std::span<const glm::mat4> shadowViews) {
  opaque_.clear();
  opaqueMerged_.clear();
  outlines_.clear();
  blended_.clear();
  idleEffects_.clear();
  // The view, frustum and shadow views must be set before any Add call, because those calls cull
  // and measure depth with them.
  view_ = camera.ViewMatrix();
  frustum_.reset();
  if (aspect > 0.0f) frustum_.emplace(camera.ViewProjection(aspect));
  shadowViews_.clear();
  for (const glm::mat4& view : shadowViews) shadowViews_.emplace_back(view);
  casters_.resize(shadowViews.size());
  casterOf_.resize(shadowViews.size());
  for (size_t i = 0; i < shadowViews.size(); ++i) {
    // Clearing the inner lists instead of replacing them lets them keep their storage from frame
    // to frame.
    casters_[i].clear();
    casterOf_[i].clear();
  }
  castersJoined_.assign(shadowViews.size(), false);
  casterDigests_.assign(shadowViews.size(), kEmptyDigest);
  // Only the parts are dropped here. The looks stay until JoinLooks removes those that gathered
  // nothing this frame.
  for (auto& look : toJoin_) look.second.clear();
  const Transform& eye = camera.transform();
  AddMeshRenderers(engine, eye.position());
  // Needs the parts that AddMeshRenderers has just gathered.
  JoinLooks();
  AddLines(engine, eye.position());
  AddSprites(engine, eye.right(), eye.up());
  AddParticles(engine, eye.right(), eye.up());
  // The sort is stable, so surfaces at equal depth keep the order in which they were gathered.
  std::stable_sort(blended_.begin(), blended_.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  // Must follow the sort, since only surfaces next to each other in drawing order may be merged.
  JoinNeighbours();
}

float DrawList::Depth(const glm::vec3& world) const { return (view_ * glm::vec4(world, 1.0f)).z; }

// The joining changes the stored list despite the const, so two threads must not ask for the same
// view at once. The span holds until the next Build.
std::span<const DrawList::Casters> DrawList::casters(size_t view) const {
  if (view >= shadowViews_.size()) return {};
  if (!castersJoined_[view]) {
    JoinSmallCasters(casters_[view]);
    castersJoined_[view] = true;
  }
  return casters_[view];
}

uint64_t DrawList::casterDigest(size_t view) const { return view < casterDigests_.size() ? casterDigests_[view] : 0; }

DrawList::Sphere DrawList::SphereOf(const MeshBounds& bounds, const glm::mat4& model) {
  // Round the box, in world space: never smaller than what the mesh covers.
  const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
  // Half the box's diagonal times the largest axis scale: a 2 x 2 x 2 box scaled by 3 gets a
  // radius of about 1.73 x 3 = 5.2.
  return {model * glm::vec4(bounds.center(), 1.0f), glm::length(bounds.size()) * 0.5f * stretch};
}

bool DrawList::Inside(const ViewFrustum& view, const MeshBounds& bounds, const glm::mat4& model) {
  const Sphere sphere = SphereOf(bounds, model);
  return view.MaySee(sphere.center, sphere.radius);
}

bool DrawList::InView(const MeshBounds& bounds, const glm::mat4& model) const {
  // Without an aspect ratio there is no frustum, and everything counts as in view.
  return !frustum_ || Inside(*frustum_, bounds, model);
}

void DrawList::JoinNeighbours() {
  // Only meshes built this frame with one shared look join; a later one's triangles follow the
  // earlier one's in the joined mesh, so the blending order is unchanged.
  size_t kept = 0;
  // Finds runs of mergeable neighbours and packs the results to the front of the same list. Five
  // entries with looks A A B A A become three, because the B between them keeps the two A runs
  // apart.
  for (size_t i = 0; i < blended_.size();) {
    size_t end = i + 1;
    while (end < blended_.size() && blended_[i].dynamic && blended_[end].dynamic &&
           blended_[end].material == blended_[i].material)
      ++end;
    if (end - i > 1) {
      size_t vertices = 0, indices = 0;
      for (size_t k = i; k < end; ++k) {
        vertices += blended_[k].mesh->vertices().size();
        indices += blended_[k].mesh->indices().size();
      }
      // The first mesh is shared and const, so the run grows in a copy. Vertices can simply be
      // strung together because dynamic meshes are already in world space.
      Mesh joined = *blended_[i].mesh;
      joined.vertices().reserve(vertices);
      joined.indices().reserve(indices);
      for (size_t k = i + 1; k < end; ++k) Append(joined, *blended_[k].mesh);
      blended_[i].mesh = std::make_shared<const Mesh>(std::move(joined));
    }
    // The test avoids moving an entry onto itself, which could empty it.
    if (kept != i) blended_[kept] = std::move(blended_[i]);
    ++kept;
    i = end;
  }
  blended_.resize(kept);
}

// Works out a mesh's bounds once and remembers them by address. Entries of dead meshes are swept
// only after the table has more than doubled: with 100 left by the last sweep, the next comes
// above 264 entries, so the cost is spread over many additions.
const MeshBounds& DrawList::BoundsOf(const std::shared_ptr<const Mesh>& mesh) {
  // A shared mesh never changes; an entry whose mesh is gone may be a new one at the same address.
  if (bounds_.size() > 2 * boundsKept_ + 64) {
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.owner.expired(); });
    boundsKept_ = bounds_.size();
  }
  auto [it, added] = bounds_.try_emplace(mesh.get());
  // The weak owner tells a mesh still alive from a new one at a dead one's address, whose bounds
  // must be measured again.
  if (added || it->second.owner.expired()) it->second = KnownBounds{mesh->Bounds(), mesh};
  return it->second.bounds;
}

std::shared_ptr<const Material> DrawList::EffectLook(const std::string& texture, bool additive) {
  // The same texture and blend mode give the same pointer, and JoinNeighbours compares pointers,
  // so without this cache no sprites or particles would merge.
  auto [it, added] = effectLooks_.try_emplace({texture, additive});
  if (added) it->second = EffectMaterial(texture, additive);
  return it->second;
}

void DrawList::AddMeshRenderers(const Engine& engine, const glm::vec3& eye) {
  // Holds positions in opaque_ rather than pointers, which would dangle when that vector grows.
  std::map<std::pair<const Mesh*, const Material*>, size_t> batchOf;
  for (auto* renderer : engine.Registered<MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->mesh) continue;
    const glm::mat4 model = renderer->transform().localToWorldMatrix();
    const std::shared_ptr<const Material>& material =
        renderer->sharedMaterial ? renderer->sharedMaterial : defaultMaterial_;
    // A distant figure shows a handful of pixels: its coarse build draws the same at a fraction
    // of the vertices.
    const std::shared_ptr<const Mesh>* mesh = &renderer->mesh;
    if (renderer->farMesh && renderer->farDistance > 0.0f) {
      const glm::vec3 away = glm::vec3(model[3]) - eye;
      // Squared lengths are compared to spare a square root: a far distance of 20 is tested as
      // 400. The distance runs to the object's origin, not to the middle of its mesh.
      if (glm::dot(away, away) > renderer->farDistance * renderer->farDistance) mesh = &renderer->farMesh;
    }
    // An outline reaches a few pixels past its mesh, so it is drawn even for a mesh just out of view.
    if (renderer->OutlineVisible())
      outlines_.push_back({*mesh, model, renderer->outlineColor, renderer->outlineWidth});
    if (!material->IsTransparent() && material->castShadows && !shadowViews_.empty())
      AddCaster(renderer->shadowMesh ? renderer->shadowMesh : *mesh, model, !material->doubleSided,
                material->joinMeshes);
    // From here on only what the camera sees is kept. The outline and the shadow caster have to be
    // taken before this test, or objects just out of view would lose theirs.
    if (!InView(BoundsOf(*mesh), model)) continue;
    if (material->IsTransparent()) {
      // Sorted by the middle of its bounds, since a mesh's origin may lie far from its surface.
      const glm::vec3 center = model * glm::vec4(BoundsOf(*mesh).center(), 1.0f);
      blended_.push_back({*mesh, material, model, false, Depth(center)});
      continue;
    }
    if (material->joinMeshes) {
      auto look = std::find_if(toJoin_.begin(), toJoin_.end(), [&](const auto& l) { return l.first == material; });
      if (look == toJoin_.end()) look = toJoin_.insert(toJoin_.end(), {material, {}});
      look->second.push_back({*mesh, model});
      continue;
    }
    const auto key = std::make_pair(mesh->get(), material.get());
    // A new pair is given the index that the push on the next line fills; a known pair leads to
    // its existing batch.
    auto [it, added] = batchOf.try_emplace(key, opaque_.size());
    if (added) opaque_.push_back({*mesh, material, {}});
    opaque_[it->second].models.push_back(model);
  }
}

void DrawList::AddCaster(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model, bool singleSided,
                         bool joins) {
  const Sphere sphere = SphereOf(BoundsOf(mesh), model);
  // Its whole shadow falls where the sharpest map has texels: the others are never read there.
  const bool onlyFirst = shadowViews_.size() > 1 && shadowViews_[0].Holds(sphere.center, sphere.radius);
  for (size_t view = 0; view < shadowViews_.size(); ++view) {
    if (view > 0 && onlyFirst) break;
    if (!shadowViews_[view].MaySee(sphere.center, sphere.radius)) continue;
    // The flag is part of the key, so a mesh used by both single-sided and double-sided materials
    // gets two entries.
    auto [it, added] = casterOf_[view].try_emplace({mesh.get(), singleSided}, casters_[view].size());
    if (added) casters_[view].push_back({mesh, {}, false, singleSided, joins});
    Casters& entry = casters_[view][it->second];
    // One joining look is enough to have the whole entry joined, along with the models added by
    // other looks.
    entry.joins = entry.joins || joins;
    entry.models.push_back(model);
    // Mixed in only after the view's cull, so movement outside a shadow view leaves its digest
    // alone.
    casterDigests_[view] = Mixed(casterDigests_[view], mesh.get(), singleSided, model);
  }
}

void DrawList::JoinLooks() {
  for (auto& [look, parts] : toJoin_) {
    if (parts.empty()) continue;
    Joined& kept = joined_[look.get()];
    // The locked pointer guards against a new material at an old address. The parts are compared
    // in order, so one moved, added, removed or reordered part rebuilds the whole mesh.
    if (kept.look.lock() != look || kept.parts != parts) {
      // Corners, normals and all go to world space: one look, so nothing else tells them apart.
      Mesh joined("Joined/" + look->name);
      for (const Part& part : parts) {
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // stretching x by 2 halves a normal's x before it is normalised.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(part.model)));
        const auto first = static_cast<uint32_t>(joined.vertices().size());
        for (Vertex v : part.mesh->vertices()) {
          v.position = glm::vec3(part.model * glm::vec4(v.position, 1.0f));
          v.normal = glm::normalize(turn * v.normal);
          joined.vertices().push_back(v);
        }
        for (uint32_t index : part.mesh->indices()) joined.indices().push_back(first + index);
      }
      kept = Joined{look, parts, std::make_shared<const Mesh>(std::move(joined))};
    }
    // The corners are already in world space, so the one instance gets the identity matrix.
    opaque_.push_back({kept.mesh, look, {glm::mat4(1.0f)}});
  }
  // A look with nothing drawn this frame gives its mesh back.
  std::erase_if(joined_, [this](const auto& entry) {
    return std::none_of(toJoin_.begin(), toJoin_.end(), [&](const auto& look) {
      return look.first.get() == entry.first && !look.second.empty();
    });
  });
  // Comes after the sweep of joined_, which reads these lists to learn which looks are still
  // drawn.
  std::erase_if(toJoin_, [](const auto& look) { return look.second.empty(); });
}

void DrawList::JoinSmallCasters(std::vector<Casters>& casters) {
  // Only the depth of a caster counts: its corners go to world space, the rest stays behind.
  const auto joins = [](const Casters& c) {
    // Double-sided casters stay out, because the joined mesh is drawn culled and would lose their
    // back faces. A mesh of exactly kJoinedCasterVertices vertices still joins.
    return c.culled && (c.joins || c.mesh->vertices().size() <= kJoinedCasterVertices);
  };
  size_t joinedVertices = 0, kinds = 0;
  for (const Casters& c : casters)
    if (joins(c)) {
      joinedVertices += c.mesh->vertices().size() * c.models.size();
      ++kinds;
    }
  // A single kind already goes out as one instanced entry, so joining it would save no call.
  if (kinds < 2) return;
  Mesh joined;
  joined.vertices().reserve(joinedVertices);
  size_t kept = 0;
  for (size_t i = 0; i < casters.size(); ++i) {
    Casters& c = casters[i];
    if (!joins(c)) {
      // Casters that do not join slide forward over the gaps, keeping their order.
      if (kept != i) casters[kept] = std::move(c);
      ++kept;
      continue;
    }
    for (const glm::mat4& model : c.models) {
      const auto first = static_cast<uint32_t>(joined.vertices().size());
      for (const Vertex& v : c.mesh->vertices()) {
        Vertex placed;
        placed.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        joined.vertices().push_back(placed);
      }
      for (uint32_t index : c.mesh->indices()) joined.indices().push_back(first + index);
    }
  }
  casters.resize(kept);
  // The joined mesh goes last, so the positions in casterOf_ no longer match this list; no caster
  // may be added until the next Build clears both.
  casters.push_back({std::make_shared<const Mesh>(std::move(joined)), {}, true, true, true});
}

void DrawList::AddDynamic(Mesh mesh, std::shared_ptr<const Material> material) {
  // Effects with no triangles are dropped, so they neither reach the blended list nor split a run
  // of neighbours.
  if (mesh.indices().empty()) return;
  // Has to be measured before the mesh is moved away on the next line.
  const float depth = Depth(mesh.Bounds().center());
  blended_.push_back(
      {std::make_shared<const Mesh>(std::move(mesh)), std::move(material), glm::mat4(1.0f), true, depth});
}

void DrawList::AddLines(const Engine& engine, const glm::vec3& eye) {
  // Lines of one material share one look this frame, so neighbouring beams can join.
  std::map<const Material*, std::shared_ptr<const Material>> looks;
  for (auto* line : engine.Registered<LineRenderer>()) {
    if (!line->enabled()) continue;
    // Lines without a material share the entry for the null key, and with it one "Line" material.
    std::shared_ptr<const Material>& look = looks[line->sharedMaterial.get()];
    if (!look) {
      // Works on a copy, so the settings forced below do not reach other users of the shared
      // material.
      auto made = line->sharedMaterial ? std::make_shared<Material>(*line->sharedMaterial)
                                       : std::make_shared<Material>("Line");
      // A beam glows: it is never shaded and always blended, whatever its material says.
      made->lit = false;
      made->transparent = true;
      made->doubleSided = true;
      look = std::move(made);
    }
    AddDynamic(line->BuildMesh(eye), look);
  }
}

void DrawList::AddSprites(const Engine& engine, const glm::vec3& right, const glm::vec3& up) {
  std::map<std::string, Mesh> opaqueByPicture;
  for (auto* sprite : engine.Registered<SpriteRenderer>()) {
    if (!sprite->enabled()) continue;
    // Only a sprite that covers what lies behind it can skip the sorting; one with alpha 0.99 is
    // blended.
    if (sprite->opaque && !sprite->additive && sprite->color.a >= 1.0f) {
      // The first sprite of a picture creates its empty mesh here and later ones extend it.
      Append(opaqueByPicture[sprite->sprite], sprite->BuildMesh(right, up));
      continue;
    }
    AddDynamic(sprite->BuildMesh(right, up), EffectLook(sprite->sprite, sprite->additive));
  }
  for (auto& [picture, mesh] : opaqueByPicture)
    opaqueMerged_.push_back({std::make_shared<const Mesh>(std::move(mesh)), OpaqueSpriteMaterial(picture)});
}

void DrawList::AddParticles(const Engine& engine, const glm::vec3& right, const glm::vec3& up) {
  for (auto* particles : engine.Registered<ParticleSystem>()) {
    if (!particles->enabled()) continue;
    const auto* look = particles->GetComponent<ParticleSystemRenderer>();
    if (!look) look = &defaultParticleLook_;
    // An effect without live particles builds no mesh, but its look is still noted through the
    // same cache, so its first particles will use that very material.
    if (particles->particleCount() == 0)
      idleEffects_.push_back(EffectLook(look->texture, look->additive));
    else
      AddDynamic(look->BuildMesh(*particles, right, up), EffectLook(look->texture, look->additive));
  }
}

}  // namespace engine
