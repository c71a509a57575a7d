// The passes before the scene's surfaces: the sun's shadow map and the sky, and the frame's light.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLRenderer_Gpu.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowFit.h"

namespace engine {

namespace {
// The light of a scene that has none: a sun from above, behind and to the left of the camera.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
constexpr float kDefaultLightStrength = 0.7f;
// Texels a side: about 4 cm on the ground over the 80 m nearest the camera.
constexpr int kShadowMapSize = 1024;

// Maps clip space -1..1 to texture space 0..1.
const glm::mat4 kClipToTexture{0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void GLRenderer::PrepareLighting(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                                 float aspect) {
  shadowCalls_ = 0;
  const Light* light = Light::Main(engine);
  const RenderSettings defaults;
  const auto registered = engine.Registered<RenderSettings>();
  const RenderSettings& settings = registered.empty() ? defaults : *registered.front();
  const Transform& eye = camera.transform();

  SceneLighting lighting;
  lighting.direction = light ? light->direction() : kDefaultLightDirection;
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

  const bool high = quality_ == GraphicsQuality::High;
  if (high && settings.shadows) {
    if (!gpu_->shadow) gpu_->shadow = std::make_unique<GLShadowMap>(gles_, kShadowMapSize);
    ShadowView view;
    view.eye = eye.position();
    view.forward = eye.forward();
    view.right = eye.right();
    view.up = eye.up();
    view.fieldOfView = camera.fieldOfView;
    view.aspect = aspect;
    view.nearPlane = camera.nearClipPlane;
    view.distance = std::min(settings.shadowDistance, camera.farClipPlane);
    view.boundsMin = settings.shadowBoundsMin;
    view.boundsMax = settings.shadowBoundsMax;
    const glm::mat4 lightViewProjection = FitShadow(view, lighting.direction, kShadowMapSize);
    shadowCalls_ = gpu_->shadow->Render(gpu_->list, gpu_->meshes, lightViewProjection);
    drawCalls_ += shadowCalls_;
    gpu_->frame.Bind();
    lighting.shadowMatrix = kClipToTexture * lightViewProjection;
    lighting.shadowStrength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
    // The map's texel on the ground: its width in metres over the texels a side.
    lighting.shadowTexel = 2.0f / (glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0],
                                                         lightViewProjection[2][0])) *
                                   static_cast<float>(kShadowMapSize));
    lighting.shadowTexelUv = 1.0f / static_cast<float>(kShadowMapSize);
  }
  glActiveTexture(GL_TEXTURE0 + GLSceneShader::kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, gpu_->shadow ? gpu_->shadow->texture() : 0);
  glActiveTexture(GL_TEXTURE0);

  if (high && settings.skyColor.w > 0.0f) {
    if (!gpu_->sky) gpu_->sky = std::make_unique<GLSkyPass>(gles_);
    drawCalls_ += gpu_->sky->Draw(viewProjection, glm::vec3(settings.skyColor), glm::vec3(settings.horizonColor),
                                  lighting.direction, lighting.radiance);
  }
  gpu_->shader.Use();
  gpu_->shader.SetLighting(lighting);
}

}  // namespace engine
