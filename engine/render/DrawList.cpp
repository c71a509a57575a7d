#include "engine/render/DrawList.h"

#include <algorithm>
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

void Append(Mesh& into, const Mesh& from) {
  const auto first = static_cast<uint32_t>(into.vertices().size());
  into.vertices().insert(into.vertices().end(), from.vertices().begin(), from.vertices().end());
  for (uint32_t index : from.indices()) into.indices().push_back(first + index);
}
}  // namespace

void DrawList::Build(const Engine& engine, const Camera& camera) {
  opaque_.clear();
  opaqueMerged_.clear();
  outlines_.clear();
  blended_.clear();
  view_ = camera.ViewMatrix();
  const Transform& eye = camera.transform();
  AddMeshRenderers(engine);
  AddLines(engine, eye.position());
  AddSprites(engine, eye.right(), eye.up());
  AddParticles(engine, eye.right(), eye.up());
  std::stable_sort(blended_.begin(), blended_.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
}

float DrawList::Depth(const glm::vec3& world) const { return (view_ * glm::vec4(world, 1.0f)).z; }

void DrawList::AddMeshRenderers(const Engine& engine) {
  std::map<std::pair<const Mesh*, const Material*>, size_t> batchOf;
  for (auto* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->mesh) continue;
    const glm::mat4 model = renderer->transform().localToWorldMatrix();
    std::shared_ptr<const Material> material = renderer->sharedMaterial;
    if (!material) material = defaultMaterial_;
    if (renderer->OutlineVisible())
      outlines_.push_back({renderer->mesh, model, renderer->outlineColor, renderer->outlineWidth});
    if (material->IsTransparent()) {
      const glm::vec3 center = model * glm::vec4(renderer->mesh->Bounds().center(), 1.0f);
      blended_.push_back({renderer->mesh, material, model, false, Depth(center)});
      continue;
    }
    const auto key = std::make_pair(renderer->mesh.get(), material.get());
    auto [it, added] = batchOf.try_emplace(key, opaque_.size());
    if (added) opaque_.push_back({renderer->mesh, material, {}, renderer->shadowMesh});
    opaque_[it->second].models.push_back(model);
  }
}

void DrawList::AddDynamic(Mesh mesh, std::shared_ptr<const Material> material) {
  if (mesh.indices().empty()) return;
  const float depth = Depth(mesh.Bounds().center());
  blended_.push_back(
      {std::make_shared<const Mesh>(std::move(mesh)), std::move(material), glm::mat4(1.0f), true, depth});
}

void DrawList::AddLines(const Engine& engine, const glm::vec3& eye) {
  for (auto* line : engine.FindObjectsOfType<LineRenderer>()) {
    if (!line->enabled()) continue;
    std::shared_ptr<Material> look = line->sharedMaterial ? std::make_shared<Material>(*line->sharedMaterial)
                                                          : std::make_shared<Material>("Line");
    // A beam glows: it is never shaded and always blended, whatever its material says.
    look->lit = false;
    look->transparent = true;
    look->doubleSided = true;
    AddDynamic(line->BuildMesh(eye), std::move(look));
  }
}

void DrawList::AddSprites(const Engine& engine, const glm::vec3& right, const glm::vec3& up) {
  std::map<std::string, Mesh> opaqueByPicture;
  for (auto* sprite : engine.FindObjectsOfType<SpriteRenderer>()) {
    if (!sprite->enabled()) continue;
    if (sprite->opaque && !sprite->additive && sprite->color.a >= 1.0f) {
      Append(opaqueByPicture[sprite->sprite], sprite->BuildMesh(right, up));
      continue;
    }
    AddDynamic(sprite->BuildMesh(right, up), EffectMaterial(sprite->sprite, sprite->additive));
  }
  for (auto& [picture, mesh] : opaqueByPicture)
    opaqueMerged_.push_back({std::make_shared<const Mesh>(std::move(mesh)), OpaqueSpriteMaterial(picture)});
}

void DrawList::AddParticles(const Engine& engine, const glm::vec3& right, const glm::vec3& up) {
  for (auto* particles : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!particles->enabled() || particles->particleCount() == 0) continue;
    const auto* look = particles->GetComponent<ParticleSystemRenderer>();
    if (!look) look = &defaultParticleLook_;
    AddDynamic(look->BuildMesh(*particles, right, up), EffectMaterial(look->texture, look->additive));
  }
}

}  // namespace engine
