#pragma once
// The GL objects behind GLRenderer; only its own sources include this.

#include <filesystem>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/GLFramebuffer.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLSceneShader.h"
#include "engine/render/GLShadowMap.h"
#include "engine/render/GLSkyPass.h"
#include "engine/render/GLTextureCache.h"

namespace engine {

struct GLRenderer::Gpu {
  Gpu(bool gles, Log& log, std::filesystem::path textureFolder)
      : shader(gles), textures(log, std::move(textureFolder)) {}

  GLSceneShader shader;
  GLMeshCache meshes;
  GLTextureCache textures;
  GLFramebuffer frame;
  DrawList list;
  std::unique_ptr<GLShadowMap> shadow;  // made the first time a scene asks for shadows
  std::unique_ptr<GLSkyPass> sky;       // made the first time a scene asks for a sky
  bool errorReported = false;  // a GL error is logged once, not every frame
};

}  // namespace engine
