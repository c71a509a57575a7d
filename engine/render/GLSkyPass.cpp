/*
 * Paints the sky by turning each pixel back into a view ray and colouring it by the ray's height
 * and its angle to the sun. The constructor looks up the uniforms once and Draw sets them all on
 * each call. The three vertex numbers give corners (-1, -1), (3, -1) and (-1, 3), a triangle that
 * covers the whole clip square.
 */
#include "engine/render/GLSkyPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
// The triangle's corners come from the vertex number: no buffer is needed.
const char* const kVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
// The ray runs from the pixel's near-plane point to its far-plane point, each divided by its w. A
// ray height of 0.25 gives 0.25^0.55, about 0.47 of the way to the sky colour. The sun vector is
// negated because it points the way the light travels; a cosine of 0.9 leaves a glow of only about
// 0.08.
const char* const kFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uSun;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float height = clamp(ray.y, 0.0, 1.0);
  vec3 color = mix(uHorizon, uSky, pow(height, 0.55));
  // Below eye level the haze deepens a little, as if over distant sand.
  color = mix(color, uHorizon * 0.92, clamp(-ray.y * 4.0, 0.0, 1.0));
  float glow = pow(max(dot(ray, -uSun), 0.0), 24.0);
  fragColor = vec4(color + uSunColor * glow * 0.35, 1.0);
}
)";
}  // namespace

GLSkyPass::GLSkyPass(bool gles) : program_(kVertex, kFragment, gles) {
  inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
  sky_ = program_.Uniform("uSky");
  horizon_ = program_.Uniform("uHorizon");
  sun_ = program_.Uniform("uSun");
  sunColor_ = program_.Uniform("uSunColor");
  // Stays without attributes: a core profile context still refuses to draw with no vertex array
  // bound.
  glGenVertexArrays(1, &vao_);
}

GLSkyPass::~GLSkyPass() { glDeleteVertexArrays(1, &vao_); }

int GLSkyPass::Draw(const glm::mat4& viewProjection, const glm::vec3& sky, const glm::vec3& horizon,
                    const glm::vec3& lightDirection, const glm::vec3& lightColor) {
  program_.Use();
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky_, 1, glm::value_ptr(sky));
  glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
  glUniform3fv(sun_, 1, glm::value_ptr(lightDirection));
  glUniform3fv(sunColor_, 1, glm::value_ptr(lightColor));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The mask also governs clearing the depth buffer. Depth test, culling and blending stay off for
  // the caller to set.
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace engine
