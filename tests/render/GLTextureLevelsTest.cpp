// The smaller levels of detail the texture cache makes itself must be the ones the GL driver
// would have made (glGenerateMipmap), so a picture looks the same at any distance.
// Leak checking is paused while the window is open: Mesa keeps a few allocations of a context
// until the process ends.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/GLTextureCache.h"
#include "engine/render/TextureImage.h"
#include "engine/render/Window.h"
#include "tests/support/OffscreenGL.h"

namespace engine {
namespace {

using testing_support::MesaLeakPause;

// A picture with no two neighbours alike, from a fixed seed.
TextureImage Noise(int width, int height) {
  TextureImage image(width, height);
  unsigned state = 12345;
  for (auto& byte : image.pixels()) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  return image;
}

TEST(GLTextureLevelsTest, EveryLevelIsTheOneTheDriverWouldMake) {
  [[maybe_unused]] MesaLeakPause pause;
  std::string error;
  const auto window = testing_support::OpenHiddenWindow(16, 16, error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  if (window->IsGles()) GTEST_SKIP() << "an ES context cannot read a texture back";
  const bool software = window->Description().find("llvmpipe") != std::string::npos;
  // The icons' size, an odd one and a picture much wider than tall.
  for (const auto& [width, height] : {std::pair{96, 96}, std::pair{37, 21}, std::pair{64, 4}}) {
    const TextureImage picture = Noise(width, height);
    GLuint ids[2] = {0, 0};
    glGenTextures(2, ids);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, ids[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, ids[1]);
    GLTextureCache::UploadLevels(picture);
    int worst = 0, levels = 0;
    for (int w = width, h = height, level = 0;; w = std::max(w / 2, 1), h = std::max(h / 2, 1), ++level) {
      std::vector<uint8_t> driver(static_cast<size_t>(w) * static_cast<size_t>(h) * 4), ours(driver.size());
      glBindTexture(GL_TEXTURE_2D, ids[0]);
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
      glBindTexture(GL_TEXTURE_2D, ids[1]);
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, ours.data());
      for (size_t i = 0; i < driver.size(); ++i) worst = std::max(worst, std::abs(driver[i] - ours[i]));
      ++levels;
      if (w == 1 && h == 1) break;
    }
    glDeleteTextures(2, ids);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // 96 x 96 has seven levels down to one pixel; 37 x 21 six; 64 x 4 seven.
    EXPECT_EQ(levels, width == 37 ? 6 : 7) << width << "x" << height;
    // Byte for byte on the software driver the game is tested on; another may round otherwise.
    EXPECT_LE(worst, software ? 0 : 1) << width << "x" << height;
  }
}

}  // namespace
}  // namespace engine
