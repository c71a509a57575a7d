#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

/// Appends a quad centred on a world point whose flat side faces the camera: right and up are
/// the camera's world axes (unit length), size the quad's width and height in metres. Texture
/// coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
void AppendBillboard(Mesh& mesh, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec2& size, const glm::vec4& color);

}  // namespace engine
