#include "engine/render/GLShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";
const char* const kFragment = R"(
void main() {}
)";
}  // namespace

GLShadowMap::GLShadowMap(bool gles, int size) : program_(kVertex, kFragment, gles), size_(size) {
  lightViewProjection_ = program_.Uniform("uLightViewProjection");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering of a compared depth texture blends the four nearest results: softer edges
  // for free on top of the shader's taps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    throw std::runtime_error("the driver refuses a shadow map");
  }
}

const GLShadowMap::Sphere& GLShadowMap::BoundsOf(const std::shared_ptr<const Mesh>& mesh) {
  auto it = bounds_.find(mesh.get());
  // An expired entry at the same address belongs to a freed mesh.
  if (it != bounds_.end() && !it->second.owner.expired()) return it->second;
  const MeshBounds box = mesh->Bounds();
  Sphere sphere{mesh, box.center(), glm::length(box.size()) * 0.5f};
  return bounds_.insert_or_assign(mesh.get(), sphere).first->second;
}

GLShadowMap::~GLShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

int GLShadowMap::Render(const DrawList& list, GLMeshCache& meshes, const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Open shapes (planes, quads) cast from both sides; the offset keeps lit faces off their own map.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  // How far one metre reaches on the map along each axis, to widen the test by a caster's size.
  const glm::vec3 perMetre{glm::length(glm::vec3(glm::row(lightViewProjection, 0))),
                           glm::length(glm::vec3(glm::row(lightViewProjection, 1))),
                           glm::length(glm::vec3(glm::row(lightViewProjection, 2)))};
  int calls = 0;
  for (const auto& batch : list.opaque()) {
    if (!batch.material->castShadows) continue;
    const std::shared_ptr<const Mesh>& caster = batch.shadowMesh ? batch.shadowMesh : batch.mesh;
    const Sphere& sphere = BoundsOf(caster);
    inside_.clear();
    for (const glm::mat4& model : batch.models) {
      const glm::vec3 c = glm::vec3(lightViewProjection * (model * glm::vec4(sphere.center, 1.0f)));
      const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
      const glm::vec3 reach = perMetre * (sphere.radius * scale);
      if (glm::all(glm::lessThanEqual(glm::abs(c), glm::vec3(1.0f) + reach))) inside_.push_back(model);
    }
    calls += meshes.DrawInstanced(caster, inside_.data(), static_cast<int>(inside_.size()));
  }
  for (auto it = bounds_.begin(); it != bounds_.end();) it = it->second.owner.expired() ? bounds_.erase(it) : ++it;
  glDisable(GL_POLYGON_OFFSET_FILL);
  return calls;
}

}  // namespace engine
