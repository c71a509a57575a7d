// The scene passes of a frame: opaque batches, outlines, blended surfaces.
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLRenderer_Gpu.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {
void SetCulling(bool doubleSided) {
  if (doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}
}  // namespace

void GLRenderer::DrawScene(Engine& engine, const glm::ivec2& size) {
  // Before anything asks for a texture this frame, the overlay's pictures included.
  gpu_->textures.UseLibrary(engine.GetSystem<TextureLibrary>());
  Camera* camera = Camera::main(engine);
  const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  PlanShadows(engine, *camera, aspect);
  gpu_->list.Build(engine, *camera, aspect, gpu_->shadows.views);
  const glm::mat4 viewProjection = camera->ViewProjection(aspect);
  PrepareLighting(engine, *camera, viewProjection);
  glViewport(0, 0, size.x, size.y);
  gpu_->shader.SetCamera(viewProjection, glm::vec2(size));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawOpaque();
  DrawOutlines();
  DrawBlended();
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
}

void GLRenderer::DrawOpaque() {
  for (const auto& batch : gpu_->list.opaque()) {
    SetCulling(batch.material->doubleSided);
    gpu_->shader.SetMaterial(*batch.material);
    glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(batch.material->mainTexture));
    drawCalls_ +=
        gpu_->meshes.DrawInstanced(batch.mesh, batch.models.data(), static_cast<int>(batch.models.size()));
  }
  for (const auto& merged : gpu_->list.opaqueMerged()) {
    SetCulling(merged.material->doubleSided);
    gpu_->shader.SetMaterial(*merged.material);
    glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(merged.material->mainTexture));
    drawCalls_ += gpu_->meshes.DrawDynamic(*merged.mesh);
  }
}

void GLRenderer::DrawOutlines() {
  if (gpu_->list.outlines().empty()) return;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);  // the hull's inside faces form the rim
  glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(""));
  for (const auto& outline : gpu_->list.outlines()) {
    gpu_->shader.SetOutline(outline.width, outline.color);
    drawCalls_ += gpu_->meshes.DrawInstanced(outline.mesh, &outline.model, 1);
  }
  glCullFace(GL_BACK);
}

void GLRenderer::DrawBlended() {
  if (gpu_->list.blended().empty()) return;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const auto& item : gpu_->list.blended()) {
    // Alpha goes to 1 - (1 - a)(1 - dst), so the picture stays opaque where it was.
    if (item.material->additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetCulling(item.material->doubleSided);
    gpu_->shader.SetMaterial(*item.material);
    glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(item.material->mainTexture));
    drawCalls_ += item.dynamic ? gpu_->meshes.DrawDynamic(*item.mesh)
                               : gpu_->meshes.DrawInstanced(item.mesh, &item.model, 1);
  }
  glDisable(GL_BLEND);
}

}  // namespace engine
