#pragma once
// The GL objects behind GLRenderer; only its own sources include this.

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GLFramebuffer.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLSceneShader.h"
#include "engine/render/GLShadowMap.h"
#include "engine/render/GLSkyPass.h"
#include "engine/render/ShadowRefresh.h"
#include "engine/render/GLTextureCache.h"

namespace engine {

/// Which of the sun's maps a frame draws and reads.
struct ShadowFrame {
  bool near = false;       ///< the map over the nearest stretch of the view: drawn and read
  bool far = false;        ///< the course's coarse map: read
  bool redrawFar = false;  ///< ... and drawn again first (decided once its casters are known)
  glm::mat4 nearView{1.0f}, farView{1.0f};
  glm::ivec2 farSize{0};      ///< texels of the course's map, across and along
  float farTexel = 0.0f;      ///< its larger texel, metres
  /// The views the draw list gathers casters for: the near one, then the course's.
  std::vector<glm::mat4> views;
};

struct GLRenderer::Gpu {
  Gpu(bool gles, Log& log, std::filesystem::path textureFolder)
      : shader(gles), textures(log, std::move(textureFolder)) {}

  GLSceneShader shader;
  GLMeshCache meshes;
  GLTextureCache textures;
  GLFramebuffer frame;
  DrawList list;
  std::unique_ptr<GLShadowMap> shadow;  // made the first time a scene asks for shadows
  std::unique_ptr<GLShadowMap> farShadow;  // made the first time a scene asks for far shadows
  ShadowFrame shadows;
  ShadowRefresh farRefresh;               // when the course's map is drawn again
  std::unique_ptr<GLSkyPass> sky;       // made the first time a scene asks for a sky
  std::shared_ptr<const Mesh> pointTriangle;  // draws nothing; asks the driver for a pipeline
  // By the shadow maps bound (none, near, far, both) and the scene shader's variant.
  std::array<bool, 32> pipelinesWarmed{};
  // The blended looks asked for: maps and variant, texture, additive, double-sided.
  std::set<std::tuple<int, std::string, bool, bool>> warmedLooks;
  bool errorReported = false;  // a GL error is logged once, not every frame
  long framesRendered = 0;      // for asking for errors only now and then
};

}  // namespace engine
