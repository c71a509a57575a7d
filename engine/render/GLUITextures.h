#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontAtlas;
class UITexture;

/// The GL copies of what the UI makes at run time: the font atlas pages (one channel, one byte a
/// pixel) and run-time pictures (RGBA). Each is uploaded when first drawn and again when its
/// version changes. Both are uploaded as stored, first row first, so the UI's texture coordinates
/// (v down the rows) read them directly. Needs a current GL context for its whole life.
class GLUITextures {
public:
  GLUITextures() = default;
  ~GLUITextures();
  GLUITextures(const GLUITextures&) = delete;
  GLUITextures& operator=(const GLUITextures&) = delete;

  /// The texture of one page of an atlas; 0 for a page the atlas does not have.
  unsigned AtlasPage(const FontAtlas& atlas, int page);
  /// The texture of run-time pixels; 0 for an empty reference or pixels of the wrong size.
  unsigned Picture(const std::shared_ptr<const UITexture>& picture);
  /// Frees the copies of pictures that nothing holds any more.
  void Collect();
  /// Run-time pictures held on the GPU (for tests).
  size_t pictureCount() const { return pictures_.size(); }

private:
  struct Copy {
    unsigned id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool mipmaps = false;
  };
  struct PictureCopy {
    std::weak_ptr<const UITexture> owner;
    Copy copy;
  };
  static void Upload(Copy& copy, int width, int height, bool coverage, const uint8_t* pixels, bool mipmaps);
  static void Free(Copy& copy);

  const FontAtlas* atlas_ = nullptr;  // the atlas the pages belong to
  std::vector<Copy> pages_;
  std::unordered_map<const UITexture*, PictureCopy> pictures_;
};

}  // namespace engine
