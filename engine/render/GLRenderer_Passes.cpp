// The passes before the scene's surfaces: the sun's shadow maps and the sky, and the frame's light.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLRenderer_Gpu.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowFit.h"

namespace engine {

namespace {
// The light of a scene that has none.
constexpr float kDefaultLightStrength = 0.7f;
// Texels a side: about 4 cm on the ground over the 80 m nearest the camera.
constexpr int kShadowMapSize = 1024;
// The course's coarse map: texels along its longer side (about 16 cm on a 300 m course), and
// how often at most it is drawn again while something in it moves. What it shades is far off, a
// few pixels tall, and moves slowly.
constexpr int kFarShadowLength = 2048;
constexpr int kFarShadowMinWidth = 128;
constexpr int kFarShadowRefreshFrames = 15;

// Maps clip space -1..1 to texture space 0..1.
const glm::mat4 kClipToTexture{0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f};

const RenderSettings* SettingsOf(Engine& engine) {
  const auto registered = engine.Registered<RenderSettings>();
  return registered.empty() ? nullptr : registered.front();
}


// Texels across and along for a map spanning extent metres: the longer side gets the full
// length, the other the power of two that keeps its texels no larger.
glm::ivec2 FarMapSize(const glm::vec2& extent) {
  const float longer = std::max({extent.x, extent.y, 0.01f});
  const auto side = [&](float metres) {
    int texels = kFarShadowMinWidth;
    while (texels < kFarShadowLength && static_cast<float>(texels) < kFarShadowLength * metres / longer) texels *= 2;
    return texels;
  };
  return {side(extent.x), side(extent.y)};
}
}  // namespace

void GLRenderer::PlanShadows(Engine& engine, const Camera& camera, float aspect) {
  ShadowFrame& plan = gpu_->shadows;
  plan.near = plan.far = plan.redrawFar = false;
  plan.views.clear();
  const RenderSettings* settings = SettingsOf(engine);
  if (quality_ != GraphicsQuality::High || !settings || !settings->shadows) return;
  const glm::vec3 sun = Light::SunDirection(engine);
  const ShadowView view = CameraShadowView(camera, aspect, *settings);
  plan.near = true;
  plan.nearView = FitShadow(view, sun, kShadowMapSize);
  plan.views.push_back(plan.nearView);

  const bool bounded = glm::all(glm::greaterThanEqual(settings->shadowBoundsMax, settings->shadowBoundsMin));
  if (!settings->farShadows || !bounded) return;
  const ShadowBoxFit fit = FitShadowToBox(settings->shadowBoundsMin, settings->shadowBoundsMax, sun);
  plan.far = true;
  plan.farView = fit.viewProjection;
  plan.farSize = FarMapSize(fit.extent);
  plan.farTexel = std::max(fit.extent.x / static_cast<float>(plan.farSize.x),
                           fit.extent.y / static_cast<float>(plan.farSize.y));
  // Its casters are gathered every frame, to tell whether any of them moved.
  plan.views.push_back(plan.farView);
}

void GLRenderer::PrepareLighting(Engine& engine, const Camera& camera, const glm::mat4& viewProjection) {
  shadowCalls_ = 0;
  const Light* light = Light::Main(engine);
  const RenderSettings defaults;
  const RenderSettings* found = SettingsOf(engine);
  const RenderSettings& settings = found ? *found : defaults;
  const Transform& eye = camera.transform();

  SceneLighting lighting;
  lighting.direction = Light::SunDirection(engine);
  lighting.radiance = light ? light->radiance() : glm::vec3(kDefaultLightStrength);
  lighting.skyAmbient = glm::vec3(settings.ambientLight);
  lighting.groundAmbient = settings.groundAmbientLight.w > 0.0f ? glm::vec3(settings.groundAmbientLight)
                                                                : lighting.skyAmbient;
  lighting.eye = eye.position();
  lighting.fogColor = glm::vec3(settings.horizonColor);
  lighting.fogStart = settings.fogStart;
  lighting.fogEnd = settings.fogEnd;
  lighting.fogAmount = std::clamp(settings.fogAmount, 0.0f, 1.0f);
  lighting.rim = std::max(settings.rimStrength, 0.0f);

  ShadowFrame& plan = gpu_->shadows;
  if (plan.far) {
    // Drawn again at once for a new scene, a moved sun or a resized map; else only once
    // something in it has moved, every few frames at most.
    ThreadCpuTimer timer(passCosts_.drawList);  // telling whether the course's casters moved
    const bool made = gpu_->farShadow && gpu_->farShadow->size() == plan.farSize;
    plan.redrawFar = gpu_->farRefresh.Due(plan.farView, found, plan.farSize, gpu_->list.casterDigest(1),
                                          kFarShadowRefreshFrames) ||
                     !made;
  }
  if (plan.near) {
    if (!gpu_->shadow) gpu_->shadow = std::make_unique<GLShadowMap>(gles_, kShadowMapSize, kShadowMapSize);
    ThreadCpuTimer timer(passCosts_.shadowMaps);
    shadowCalls_ += gpu_->shadow->Render(gpu_->list.casters(0), gpu_->meshes, plan.nearView);
    lighting.shadowMatrix = kClipToTexture * plan.nearView;
    lighting.shadowStrength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
    // The map's texel on the ground: its width in metres over the texels a side.
    lighting.shadowTexel = 2.0f / (glm::length(glm::vec3(plan.nearView[0][0], plan.nearView[1][0],
                                                         plan.nearView[2][0])) *
                                   static_cast<float>(kShadowMapSize));
    lighting.shadowTexelUv = 1.0f / static_cast<float>(kShadowMapSize);
  }
  if (plan.far) {
    if (!gpu_->farShadow || gpu_->farShadow->size() != plan.farSize)
      gpu_->farShadow = std::make_unique<GLShadowMap>(gles_, plan.farSize.x, plan.farSize.y);
    ThreadCpuTimer timer(passCosts_.shadowMaps);
    if (plan.redrawFar) shadowCalls_ += gpu_->farShadow->Render(gpu_->list.casters(1), gpu_->meshes, plan.farView);
    lighting.farShadow = true;
    lighting.farShadowMatrix = kClipToTexture * plan.farView;
    lighting.farShadowTexel = plan.farTexel;
  }
  drawCalls_ += shadowCalls_;
  shadowTriangles_ = gpu_->meshes.Triangles();
  // Back to the screen's picture, and its size: the maps are squares of their own. The picture is
  // cleared only now, after the maps: a software driver would otherwise finish a clear on its own
  // before it could draw them.
  if (plan.near || plan.redrawFar) {
    gpu_->frame.Bind();
    glViewport(0, 0, gpu_->frame.size().x, gpu_->frame.size().y);
  }
  ClearScene(camera.backgroundColor);
  glActiveTexture(GL_TEXTURE0 + GLSceneShader::kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, gpu_->shadow ? gpu_->shadow->texture() : 0);
  glActiveTexture(GL_TEXTURE0 + GLSceneShader::kFarShadowUnit);
  glBindTexture(GL_TEXTURE_2D, gpu_->farShadow ? gpu_->farShadow->texture() : 0);
  glActiveTexture(GL_TEXTURE0);

  if (quality_ == GraphicsQuality::High && settings.skyColor.w > 0.0f) {
    ThreadCpuTimer timer(passCosts_.sky);
    if (!gpu_->sky) gpu_->sky = std::make_unique<GLSkyPass>(gles_);
    drawCalls_ += gpu_->sky->Draw(viewProjection, glm::vec3(settings.skyColor), glm::vec3(settings.horizonColor),
                                  lighting.direction, lighting.radiance);
  }
  gpu_->shader.Use();
  gpu_->shader.SetLighting(lighting);
}

}  // namespace engine
