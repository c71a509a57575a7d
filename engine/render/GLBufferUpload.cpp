/*
 * Fills the bound buffer either in one glBufferData call or by sizing the store first and writing
 * it in consecutive pieces.
 */
#include "engine/render/GLBufferUpload.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

void UploadBuffer(unsigned target, size_t bytes, const void* data, unsigned usage) {
  if (bytes <= kBufferUploadPiece || !data) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
    return;
  }
  glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
  const auto* from = static_cast<const unsigned char*>(data);
  for (size_t offset = 0; offset < bytes; offset += kBufferUploadPiece) {
    // The last piece is the remainder: 20000 bytes go as 8128, 8128 and 3744.
    const size_t piece = std::min(kBufferUploadPiece, bytes - offset);
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(piece), from + offset);
  }
}

}  // namespace engine
