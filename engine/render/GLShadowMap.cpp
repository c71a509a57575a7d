/*
 * Renders casters' depth from the light's view into a texture that the scene shader compares
 * against. The constructor makes the texture and a framebuffer holding only it, and Render refills
 * it. Render leaves its own framebuffer, viewport and program bound, so the caller must restore
 * them before drawing the picture.
 */
#include "engine/render/GLShadowMap.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GLMeshCache.h"

namespace engine {

namespace {
// The attribute locations match the scene shader's, so the same mesh cache draws serve both.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";
// Empty because depth is written without it and there is no colour target.
const char* const kFragment = R"(
void main() {}
)";
}  // namespace

GLShadowMap::GLShadowMap(bool gles, int width, int height)
    : program_(kVertex, kFragment, gles), size_(width, height) {
  lightViewProjection_ = program_.Uniform("uLightViewProjection");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_.x, size_.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering of a compared depth texture blends the four nearest results: softer edges
  // for free on top of the shader's taps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader's taps reach past the border; clamping repeats the edge texel instead of wrapping
  // to the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Required by sampler2DShadow: a lookup returns 1 where the tested depth is at most the stored
  // one. Against a stored 0.5, 0.4 is lit and 0.6 is shadowed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // No colour buffer is attached, so drawing and reading colour are both turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // A constructor that throws never reaches its destructor, so both objects are released here.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    throw std::runtime_error("the driver refuses a shadow map");
  }
}

GLShadowMap::~GLShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

int GLShadowMap::Render(std::span<const DrawList::Casters> casters, GLMeshCache& meshes,
                        const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask; with it off, the old depths would survive.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The offset keeps lit faces off their own map.
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more for faces steeply tilted to it: the first
  // factor scales with slope, the second is constant.
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  int calls = 0;
  for (const auto& caster : casters) {
    // Surfaces drawn from both sides (planes, quads, cloth) cast from both sides.
    if (caster.culled)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    // Dynamic meshes are drawn once without a model matrix, others once per matrix in models.
    calls += caster.dynamic ? meshes.DrawDynamic(*caster.mesh)
                            : meshes.DrawInstanced(caster.mesh, caster.models.data(),
                                                   static_cast<int>(caster.models.size()));
  }
  glDisable(GL_CULL_FACE);
  // Left on, the offset would shift the depths of the scene's own surfaces too.
  glDisable(GL_POLYGON_OFFSET_FILL);
  return calls;
}

}  // namespace engine
