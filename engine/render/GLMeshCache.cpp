/*
 * Keeps a vertex array, vertex buffer and index buffer for each shared mesh, keyed by the mesh's
 * address, plus one such set that is refilled for each dynamic mesh. Every set reads its model
 * matrices from the same instance buffer, so the matrices are loaded anew before each draw. A weak
 * pointer beside each shared copy tells when its mesh is gone: DrawInstanced replaces the copy if
 * the address comes up again, and Collect sweeps out the rest.
 */
#include "engine/render/GLMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/GLBufferUpload.h"

namespace engine {

namespace {
void VertexAttribute(GLuint index, GLint size, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));
}
}  // namespace

GLMeshCache::GLMeshCache() {
  // Create records this buffer's name in the vertex array, so it has to exist first.
  glGenBuffers(1, &instanceBuffer_);
  dynamic_ = Create();
}

GLMeshCache::~GLMeshCache() {
  for (auto& [mesh, buffers] : meshes_) Free(buffers);
  Free(dynamic_);
  glDeleteBuffers(1, &instanceBuffer_);
}

GLMeshCache::Buffers GLMeshCache::Create() {
  Buffers b;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glGenBuffers(1, &b.ibo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  VertexAttribute(0, 3, offsetof(Vertex, position));
  VertexAttribute(1, 3, offsetof(Vertex, normal));
  VertexAttribute(2, 2, offsetof(Vertex, uv));
  VertexAttribute(3, 4, offsetof(Vertex, color));
  // The model matrix takes four attribute slots, one column each, advancing once per instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Columns start 16 bytes apart: slots 4, 5, 6 and 7 read at 0, 16, 32 and 48 in the 64-byte
  // matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(4 + column);
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(sizeof(glm::vec4) * column));
    glVertexAttribDivisor(4 + column, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);  // recorded in the vertex array
  glBindVertexArray(0);
  return b;
}

void GLMeshCache::Fill(Buffers& b, const Mesh& mesh, bool streaming) {
  const GLenum usage = streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // The index buffer binding belongs to the vertex array, so binding b.vao first makes the second
  // upload land in b.ibo.
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  UploadBuffer(GL_ARRAY_BUFFER, mesh.vertices().size() * sizeof(Vertex), mesh.vertices().data(), usage);
  UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices().size() * sizeof(uint32_t), mesh.indices().data(), usage);
  b.indexCount = static_cast<int>(mesh.indices().size());
}

void GLMeshCache::Free(Buffers& b) {
  glDeleteVertexArrays(1, &b.vao);
  glDeleteBuffers(1, &b.vbo);
  glDeleteBuffers(1, &b.ibo);
  b = Buffers{};
}

void GLMeshCache::SetInstances(const glm::mat4* models, int count) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each call lets the driver keep drawing from the previous one.
  UploadBuffer(GL_ARRAY_BUFFER, sizeof(glm::mat4) * static_cast<size_t>(count), models, GL_STREAM_DRAW);
}

int GLMeshCache::DrawInstanced(const std::shared_ptr<const Mesh>& mesh, const glm::mat4* models, int count) {
  if (!mesh || mesh->indices().empty() || count <= 0) return 0;
  auto it = meshes_.find(mesh.get());
  // An expired entry at the same address belongs to a freed mesh: this one is new.
  if (it != meshes_.end() && it->second.owner.expired()) {
    Free(it->second);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    Buffers b = Create();
    Fill(b, *mesh, false);
    // The weak pointer leaves the mesh's lifetime to its other holders.
    b.owner = mesh;
    it = meshes_.emplace(mesh.get(), b).first;
  }
  SetInstances(models, count);
  glBindVertexArray(it->second.vao);
  glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr, count);
  // 36 indices drawn 5 times count as 12 * 5 = 60 triangles.
  triangles_ += static_cast<long>(it->second.indexCount / 3) * count;
  return 1;
}

int GLMeshCache::DrawDynamic(const Mesh& mesh) {
  if (mesh.indices().empty()) return 0;
  const glm::mat4 identity(1.0f);
  SetInstances(&identity, 1);
  // Fill leaves dynamic_.vao bound, which the draw below relies on.
  Fill(dynamic_, mesh, true);
  glDrawElementsInstanced(GL_TRIANGLES, dynamic_.indexCount, GL_UNSIGNED_INT, nullptr, 1);
  triangles_ += dynamic_.indexCount / 3;
  return 1;
}

void GLMeshCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      // erase returns the next entry, since the erased iterator can no longer be advanced.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
