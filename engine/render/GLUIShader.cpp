/*
 * Holds the user interface's GLSL and sets its uniforms. One program serves sprites, run-time
 * pictures and font pages, switched by integer flags between batches. Call Use before the setters,
 * since GL writes uniforms to the current program.
 */
#include "engine/render/GLUIShader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
// The flip turns a v of 0.25 into 0.75.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * vec4(aPosition, 1.0);
  vUv = uFlipV != 0 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
  vColor = aColor;
}
)";

// Coverage is applied before grey, so glyphs stay white in the grey look: the three weights add up
// to 1. Alpha is never greyed.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
uniform int uGrey;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (uCoverage != 0) texel = vec4(1.0, 1.0, 1.0, texel.r);
  if (uGrey != 0) texel.rgb = vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114)));
  fragColor = texel * vColor;
}
)";
}  // namespace

GLUIShader::GLUIShader(bool gles) : program_(kVertex, kFragment, gles) {
  projection_ = program_.Uniform("uProjection");
  flipV_ = program_.Uniform("uFlipV");
  coverage_ = program_.Uniform("uCoverage");
  grey_ = program_.Uniform("uGrey");
  texture_ = program_.Uniform("uTexture");
  // Made current so the sampler can be set here once; the program keeps the value.
  program_.Use();
  glUniform1i(texture_, 0);
}

void GLUIShader::SetProjection(const glm::mat4& projection) const {
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
}

void GLUIShader::SetTexture(bool flipV, bool coverage, bool grey) const {
  glUniform1i(flipV_, flipV ? 1 : 0);
  glUniform1i(coverage_, coverage ? 1 : 0);
  glUniform1i(grey_, grey ? 1 : 0);
}

}  // namespace engine
