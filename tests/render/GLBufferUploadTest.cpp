// Meshes, crowds' matrices and the interface's vertices reach the driver through UploadBuffer,
// which hands a large upload over in pieces: the buffer must hold exactly what was given, piece
// edges and a short last piece included, and a smaller upload after a larger one must leave a
// store of its own size.
// Leak checking is paused while the window is open: Mesa keeps a few allocations of a context
// until the process ends.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GLBufferUpload.h"
#include "engine/render/Window.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

std::vector<uint8_t> Noise(size_t bytes, unsigned seed) {
  std::vector<uint8_t> data(bytes);
  for (auto& byte : data) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(seed >> 16);
  }
  return data;
}

TEST(GLBufferUploadTest, TheBufferHoldsExactlyWhatWasGivenWhateverItsSize) {
  [[maybe_unused]] testing_support::MesaLeakPause pause;
  std::string error;
  const auto window = testing_support::OpenHiddenWindow(16, 16, error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  if (window->IsGles()) GTEST_SKIP() << "an ES context cannot read a buffer back";
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  constexpr size_t kPiece = kBufferUploadPiece;
  // Larger then smaller again into the same buffer: one piece, just over, several with a short
  // last one, whole pieces only, and a large one.
  const size_t sizes[] = {1, kPiece, kPiece + 1, 3 * kPiece + 5, 4 * kPiece, 100'000, 7};
  unsigned seed = 1;
  for (const size_t bytes : sizes) {
    const std::vector<uint8_t> given = Noise(bytes, seed++);
    UploadBuffer(GL_ARRAY_BUFFER, bytes, given.data(), GL_STREAM_DRAW);
    GLint64 stored = 0;
    glGetBufferParameteri64v(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &stored);
    EXPECT_EQ(stored, static_cast<GLint64>(bytes));
    std::vector<uint8_t> read(bytes);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), read.data());
    EXPECT_EQ(read, given) << bytes << " bytes";
  }
  glDeleteBuffers(1, &buffer);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
