/*
 * Builds a material owned by a shared pointer, passing name and colour to the constructor and
 * setting the texture name afterwards.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color, std::string texture) {
  auto material = std::make_shared<Material>(std::move(name), color);
  material->mainTexture = std::move(texture);
  return material;
}

}  // namespace engine
