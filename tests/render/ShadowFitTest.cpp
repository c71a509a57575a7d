// Where the sun's shadow map lies: over the part of the course the camera sees, out to the shadow
// distance, and moving only in whole texels as the camera glides.
#include "engine/render/ShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsQuality.h"

namespace engine {
namespace {

constexpr int kMap = 2048;

// The race's view from behind the start: 7 m up, 9 m back, leaning 25 degrees down the course.
ShadowView RaceView(float z = -9.0f) {
  ShadowView v;
  v.eye = {0.0f, 7.0f, z};
  const float pitch = glm::radians(25.0f);
  v.forward = {0.0f, -std::sin(pitch), std::cos(pitch)};
  v.up = {0.0f, std::cos(pitch), std::sin(pitch)};
  v.right = {1.0f, 0.0f, 0.0f};
  v.aspect = 540.0f / 960.0f;
  v.distance = 80.0f;
  v.boundsMin = {-13.0f, -0.5f, -26.0f};
  v.boundsMax = {13.0f, 14.0f, 301.0f};
  return v;
}

const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -0.77f, 0.56f));

glm::vec3 OnMap(const glm::mat4& m, const glm::vec3& p) {
  const glm::vec4 c = m * glm::vec4(p, 1.0f);
  return glm::vec3(c) / c.w;
}

TEST(ShadowFitTest, TheMapCoversTheRacersInViewAndNothingBeyondTheShadowDistance) {
  const glm::mat4 fit = FitShadow(RaceView(), kSun, kMap);
  const struct {
    glm::vec3 point;
    bool inside;
  } cases[] = {
      {{0.0f, 0.0f, -2.0f}, true},    // the front row behind the line
      {{11.0f, 1.8f, 30.0f}, true},   // a racer's head by the right wall
      {{-11.0f, 0.0f, 60.0f}, true},  // the sand by the left wall further on
      {{0.0f, 0.0f, 200.0f}, false},  // far beyond 80 m
  };
  for (const auto& c : cases) {
    const glm::vec3 p = OnMap(fit, c.point);
    const bool inside = std::abs(p.x) <= 1.0f && std::abs(p.y) <= 1.0f && std::abs(p.z) <= 1.0f;
    EXPECT_EQ(inside, c.inside) << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
}

TEST(ShadowFitTest, AGlidingCameraMovesTheMapInWholeTexels) {
  const glm::vec3 post{5.0f, 0.0f, 20.0f};
  const glm::mat4 before = FitShadow(RaceView(-9.0f), kSun, kMap);
  const glm::mat4 after = FitShadow(RaceView(-8.97f), kSun, kMap);
  for (int axis = 0; axis < 2; ++axis) {
    const float a = (OnMap(before, post)[axis] * 0.5f + 0.5f) * kMap;
    const float b = (OnMap(after, post)[axis] * 0.5f + 0.5f) * kMap;
    const float shift = b - a;
    EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << axis;
  }
}

TEST(GraphicsQualityTest, TheSettingReadsLowOrHighAndAnythingElseAsHighWithAWarning) {
  const struct {
    std::optional<std::string> value;
    GraphicsQuality quality;
    bool warned;
  } cases[] = {
      {std::nullopt, GraphicsQuality::High, false},
      {"high", GraphicsQuality::High, false},
      {"low", GraphicsQuality::Low, false},
      {"LOW ", GraphicsQuality::High, true},
      {"ultra", GraphicsQuality::High, true},
  };
  for (const auto& c : cases) {
    Log log;
    LogCapture capture(log);
    EXPECT_EQ(ParseGraphicsQuality(c.value, log), c.quality) << c.value.value_or("(none)");
    EXPECT_EQ(capture.Has(LogLevel::Warning, "settings: graphics must be low or high; drawing at high"), c.warned)
        << c.value.value_or("(none)");
  }
}

}  // namespace
}  // namespace engine
