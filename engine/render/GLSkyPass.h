#pragma once

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

/// The sky behind the scene: one triangle over the whole frame whose colour follows the height
/// of the view ray, from the horizon colour at eye level to the sky colour overhead, with a soft
/// glow towards the sun. Drawn first, without depth. Needs a current GL context for its whole life.
class GLSkyPass {
public:
  explicit GLSkyPass(bool gles);
  ~GLSkyPass();
  GLSkyPass(const GLSkyPass&) = delete;
  GLSkyPass& operator=(const GLSkyPass&) = delete;

  /// Returns the draw calls made (1).
  int Draw(const glm::mat4& viewProjection, const glm::vec3& sky, const glm::vec3& horizon,
           const glm::vec3& lightDirection, const glm::vec3& lightColor);

private:
  GLProgram program_;
  int inverseViewProjection_, sky_, horizon_, sun_, sunColor_;
  unsigned vao_ = 0;
};

}  // namespace engine
