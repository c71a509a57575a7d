// A frame drawn with the scene shader's variant for its lighting must come out exactly as one
// drawn with the variant that has every part: the parts left out are the ones that lighting
// switches off. Leak checking is paused while the window is open: Mesa keeps a few allocations of
// a context until the process ends.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GLMeshCache.h"
#include "engine/render/GLSceneShader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Window.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

using testing_support::MesaLeakPause;

constexpr int kSize = 64;

// A depth map of stripes, near (0.3) and far (1.0) in turn, read with comparison: the ground
// under a near stripe is in shadow.
GLuint StripedDepthMap() {
  std::vector<float> depth(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) depth[static_cast<size_t>(y * 16 + x)] = (x / 3) % 2 ? 0.3f : 1.0f;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 16, 16, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return id;
}

struct Frame {
  std::vector<uint8_t> pixels;
  GLint program = 0;
};

// A lit sphere on a ground plane, seen from above and to the side.
Frame Draw(GLSceneShader& shader, GLMeshCache& meshes, const SceneLighting& lighting) {
  static const auto ground = std::make_shared<const Mesh>(MeshLibrary::Plane(8.0f, 8.0f, 4));
  static const auto ball = std::make_shared<const Mesh>(MeshLibrary::Sphere(1.0f));
  glViewport(0, 0, kSize, kSize);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  shader.Use();
  shader.SetLighting(lighting);
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 6.0f, 7.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  shader.SetCamera(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f) * view, glm::vec2(kSize));
  const auto material = Material::Create("Ground", {0.8f, 0.7f, 0.6f, 1.0f});
  shader.SetMaterial(*material);
  const glm::mat4 at[] = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f))};
  meshes.DrawInstanced(ground, &at[0], 1);
  meshes.DrawInstanced(ball, &at[1], 1);
  Frame frame;
  frame.pixels.resize(static_cast<size_t>(kSize * kSize * 4));
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
  glGetIntegerv(GL_CURRENT_PROGRAM, &frame.program);
  return frame;
}

TEST(GLSceneShaderTest, EachLightingsVariantDrawsExactlyWhatTheWholeShaderDraws) {
  [[maybe_unused]] MesaLeakPause pause;
  std::string error;
  const auto window = testing_support::OpenHiddenWindow(kSize, kSize, error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  if (window->IsGles()) GTEST_SKIP() << "the frame is read back from the window";

  GLSceneShader specialised(false), whole(false, false);
  GLMeshCache meshes;
  GLuint white = 0;
  const uint8_t texel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  const GLuint map = StripedDepthMap();
  glActiveTexture(GL_TEXTURE0 + GLSceneShader::kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, map);
  glActiveTexture(GL_TEXTURE0 + GLSceneShader::kFarShadowUnit);
  glBindTexture(GL_TEXTURE_2D, map);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, white);

  SceneLighting plain;
  plain.direction = glm::normalize(glm::vec3(0.3f, -1.0f, -0.2f));
  plain.skyAmbient = glm::vec3(0.4f);
  plain.groundAmbient = glm::vec3(0.2f);
  plain.eye = {0.0f, 6.0f, 7.0f};
  plain.rim = 0.5f;
  // The near map over the middle four metres of the ground, the coarse one over all eight; the
  // reference depth 0.5 lies between the stripes' depths.
  const glm::mat4 flat = glm::mat4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,  //
                                   0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f);
  SceneLighting shadowed = plain;
  shadowed.shadowStrength = 0.65f;
  shadowed.shadowMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.0f)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(0.25f, 0.25f, 1.0f)) * flat;
  shadowed.shadowTexel = 0.25f;
  shadowed.shadowTexelUv = 1.0f / 16.0f;
  SceneLighting far = shadowed;
  far.farShadow = true;
  far.farShadowMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.0f)) *
                        glm::scale(glm::mat4(1.0f), glm::vec3(0.125f, 0.125f, 1.0f)) * flat;
  far.farShadowTexel = 0.5f;
  SceneLighting hazed = plain;
  hazed.fogColor = {0.9f, 0.9f, 1.0f};
  hazed.fogStart = 4.0f;
  hazed.fogEnd = 14.0f;
  hazed.fogAmount = 0.8f;
  SceneLighting everything = far;
  everything.fogColor = hazed.fogColor;
  everything.fogStart = hazed.fogStart;
  everything.fogEnd = hazed.fogEnd;
  everything.fogAmount = hazed.fogAmount;
  // The coarse map is only read with shadows on.
  SceneLighting farWithoutShadows = far;
  farWithoutShadows.shadowStrength = 0.0f;

  struct Case {
    const char* name;
    const SceneLighting& lighting;
    bool differsFromPlain;
  };
  const Case cases[] = {{"plain", plain, false},
                        {"shadowed", shadowed, true},
                        {"far shadow", far, true},
                        {"hazed", hazed, true},
                        {"everything", everything, true},
                        {"far map without shadows", farWithoutShadows, false}};
  const std::vector<uint8_t> plainPixels = Draw(whole, meshes, plain).pixels;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame lean = Draw(specialised, meshes, c.lighting), full = Draw(whole, meshes, c.lighting);
    EXPECT_TRUE(lean.pixels == full.pixels);
    EXPECT_EQ(lean.pixels != plainPixels, c.differsFromPlain);
  }
  // A frame without shadows or haze is not drawn with the whole shader.
  EXPECT_NE(Draw(specialised, meshes, plain).program, Draw(whole, meshes, plain).program);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &map);
}

}  // namespace
}  // namespace engine
