#include "engine/render/GLSceneShader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {

namespace {
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uOutlineWidth;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 normal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  vec4 clip = uViewProjection * (aModel * vec4(aPosition, 1.0));
  if (uOutlineWidth > 0.0) {
    vec2 across = (uViewProjection * vec4(normal, 0.0)).xy;
    float len = length(across);
    if (len > 1e-5) clip.xy += across / len * (2.0 * uOutlineWidth / uViewport) * clip.w;
  }
  gl_Position = clip;
  vNormal = normal;
  vUv = aUv * uUvScale + uUvOffset;
  vColor = uOutlineWidth > 0.0 ? vec4(1.0) : aColor;  // an outline is one flat colour
}
)";

const char* const kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  if (uLit != 0) {
    float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    base.rgb *= uAmbient + uLightColor * facing;
  }
  fragColor = base;
}
)";
}  // namespace

GLSceneShader::GLSceneShader(bool gles) : program_(kVertex, kFragment, gles) {
  viewProjection_ = program_.Uniform("uViewProjection");
  viewport_ = program_.Uniform("uViewport");
  lightDirection_ = program_.Uniform("uLightDirection");
  lightColor_ = program_.Uniform("uLightColor");
  ambient_ = program_.Uniform("uAmbient");
  color_ = program_.Uniform("uColor");
  uvScale_ = program_.Uniform("uUvScale");
  uvOffset_ = program_.Uniform("uUvOffset");
  lit_ = program_.Uniform("uLit");
  outlineWidth_ = program_.Uniform("uOutlineWidth");
  texture_ = program_.Uniform("uTexture");
  program_.Use();
  glUniform1i(texture_, 0);
}

void GLSceneShader::SetCamera(const glm::mat4& viewProjection, const glm::vec2& viewportSize) const {
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform2f(viewport_, viewportSize.x, viewportSize.y);
}

void GLSceneShader::SetLight(const glm::vec3& direction, const glm::vec3& radiance,
                             const glm::vec3& ambient) const {
  glUniform3fv(lightDirection_, 1, glm::value_ptr(direction));
  glUniform3fv(lightColor_, 1, glm::value_ptr(radiance));
  glUniform3fv(ambient_, 1, glm::value_ptr(ambient));
}

void GLSceneShader::SetMaterial(const Material& material) const {
  glUniform4fv(color_, 1, glm::value_ptr(material.color));
  glUniform2fv(uvScale_, 1, glm::value_ptr(material.mainTextureScale));
  glUniform2fv(uvOffset_, 1, glm::value_ptr(material.mainTextureOffset));
  glUniform1i(lit_, material.lit ? 1 : 0);
  glUniform1f(outlineWidth_, 0.0f);
}

void GLSceneShader::SetOutline(float width, const glm::vec4& color) const {
  glUniform1f(outlineWidth_, width);
  glUniform4fv(color_, 1, glm::value_ptr(color));
  glUniform2f(uvScale_, 1.0f, 1.0f);
  glUniform2f(uvOffset_, 0.0f, 0.0f);
  glUniform1i(lit_, 0);
}

}  // namespace engine
