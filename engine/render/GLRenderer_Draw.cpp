// The scene passes of a frame: opaque batches, outlines, blended surfaces.
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/ThreadCpuClock.h"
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

// Alpha goes to 1 - (1 - a)(1 - dst), so the picture stays opaque where it was.
void SetBlending(bool additive) {
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Three corners on one point: a draw that asks the driver for its pipeline and covers nothing.
std::shared_ptr<const Mesh> PointTriangle() {
  Mesh mesh("PipelineWarmUp");
  for (int corner = 0; corner < 3; ++corner) mesh.AddVertex(Vertex{});
  mesh.AddTriangle(0, 1, 2);
  return std::make_shared<const Mesh>(std::move(mesh));
}
}  // namespace

void GLRenderer::DrawScene(Engine& engine, const glm::ivec2& size) {
  // Before anything asks for a texture this frame, the overlay's pictures included.
  gpu_->textures.UseLibrary(engine.GetSystem<TextureLibrary>());
  Camera* camera = Camera::main(engine);
  if (!camera) {
    ClearScene(glm::vec4(0, 0, 0, 1));
    return;
  }

  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  {
    ThreadCpuTimer timer(passCosts_.drawList);
    PlanShadows(engine, *camera, aspect);
    gpu_->list.Build(engine, *camera, aspect, gpu_->shadows.views);
  }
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
  {
    ThreadCpuTimer timer(passCosts_.opaque);
    WarmPipelines();
    DrawOpaque();
  }
  {
    ThreadCpuTimer timer(passCosts_.outlines);
    DrawOutlines();
  }
  {
    ThreadCpuTimer timer(passCosts_.blended);
    DrawBlended();
  }
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
}

void GLRenderer::ClearScene(const glm::vec4& color) {
  glDepthMask(GL_TRUE);
  glClearColor(color.x, color.y, color.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A software driver builds a pipeline for each mix of blending, depth writing, culling, bound
// shadow maps, shader variant and kind of texture the first time a draw asks for it: in the
// middle of a race the first shot, with its additive sparks and beams, stalled a frame by a tenth
// of a second. So the first frame with a new set of shadow maps or shader variant that blends
// anything (a race's dust does from its first frame) asks for every mix the passes below use, and
// each look the scene blends or may blend next (an effect waiting for its first particle) is
// asked for the first time it is seen: the wait comes as the scene appears instead. A scene that
// blends nothing, like the home screen at start, waits for none of them.
void GLRenderer::WarmPipelines() {
  const DrawList& list = gpu_->list;
  if (list.blended().empty()) return;
  // The shadow maps bound and the scene shader's variant: each set has pipelines of its own.
  const int set = (gpu_->shadow ? 1 : 0) | (gpu_->farShadow ? 2 : 0) | (gpu_->shader.VariantIndex() << 2);
  if (!gpu_->pointTriangle) gpu_->pointTriangle = PointTriangle();
  if (!gpu_->pipelinesWarmed[static_cast<size_t>(set)]) {
    gpu_->pipelinesWarmed[static_cast<size_t>(set)] = true;
    const Material plain("PipelineWarmUp");
    for (const bool doubleSided : {false, true}) {
      SetCulling(doubleSided);
      gpu_->shader.SetMaterial(plain);
      glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(""));
      const glm::mat4 identity(1.0f);
      gpu_->meshes.DrawInstanced(gpu_->pointTriangle, &identity, 1);
      for (const bool additive : {false, true}) WarmBlend(plain, additive, doubleSided);
    }
  }
  for (const auto& item : list.blended()) WarmLook(*item.material, set);
  for (const auto& look : list.idleEffects()) WarmLook(*look, set);
}

void GLRenderer::WarmLook(const Material& look, int set) {
  if (!gpu_->warmedLooks.insert({set, look.mainTexture, look.additive, look.doubleSided}).second) return;
  WarmBlend(look, look.additive, look.doubleSided);
}

void GLRenderer::WarmBlend(const Material& look, bool additive, bool doubleSided) {
  SetCulling(doubleSided);
  gpu_->shader.SetMaterial(look);
  glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(look.mainTexture));
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  SetBlending(additive);
  const glm::mat4 identity(1.0f);
  gpu_->meshes.DrawInstanced(gpu_->pointTriangle, &identity, 1);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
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
    SetBlending(item.material->additive);
    SetCulling(item.material->doubleSided);
    gpu_->shader.SetMaterial(*item.material);
    glBindTexture(GL_TEXTURE_2D, gpu_->textures.Get(item.material->mainTexture));
    drawCalls_ += item.dynamic ? gpu_->meshes.DrawDynamic(*item.mesh)
                               : gpu_->meshes.DrawInstanced(item.mesh, &item.model, 1);
  }
  glDisable(GL_BLEND);
}

}  // namespace engine
