/*
 * Keeps GL textures in step with pixels that change at run time, comparing a stored version with
 * the source's each time one is asked for. Font pages are kept by index for a single atlas, and
 * pictures by address with a weak reference that tells when the owner has gone. Both go through
 * Upload, which reuses the texture's storage where it can. Collect frees the copies of dead
 * pictures, so it should run regularly.
 */
#include "engine/render/GLUITextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "engine/render/GLTextureCache.h"
#include "engine/render/TextureImage.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UITexture.h"

namespace engine {

GLUITextures::~GLUITextures() {
  for (auto& page : pages_) Free(page);
  for (auto& [key, picture] : pictures_) Free(picture.copy);
}

unsigned GLUITextures::AtlasPage(const FontAtlas& atlas, int page) {
  if (&atlas != atlas_) {
    // Another library's atlas: its versions say nothing about what was uploaded before.
    for (auto& copy : pages_) Free(copy);
    pages_.clear();
    atlas_ = &atlas;
  }
  const auto& pages = atlas.pages();
  if (page < 0 || static_cast<size_t>(page) >= pages.size()) return 0;
  const FontAtlas::Page& source = pages[static_cast<size_t>(page)];
  const size_t bytes = static_cast<size_t>(source.width) * static_cast<size_t>(source.height);
  // Checked before the upload because GL would read past the end of a pixel buffer that is too
  // short.
  if (source.width <= 0 || source.height <= 0 || source.pixels.size() < bytes) return 0;
  // Only grows, so pages already uploaded keep their copies. The reference below is taken after
  // it, as resizing may move the elements.
  if (pages_.size() < pages.size()) pages_.resize(pages.size());
  Copy& copy = pages_[static_cast<size_t>(page)];
  if (copy.id == 0 || copy.version != source.version)
    Upload(copy, source.width, source.height, true, source.pixels.data(), false);
  copy.version = source.version;
  return copy.id;
}

unsigned GLUITextures::Picture(const std::shared_ptr<const UITexture>& picture) {
  if (!picture) return 0;
  // Four bytes a pixel: 64 x 32 needs 8192.
  const size_t bytes = static_cast<size_t>(picture->width()) * static_cast<size_t>(picture->height()) * 4;
  if (picture->width() <= 0 || picture->height() <= 0 || picture->pixels().size() < bytes) return 0;
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end() && it->second.owner.expired()) {
    // A new picture where a freed one lived: not the pixels that were uploaded.
    Free(it->second.copy);
    pictures_.erase(it);
    it = pictures_.end();
  }
  if (it == pictures_.end()) it = pictures_.emplace(picture.get(), PictureCopy{picture, Copy{}}).first;
  Copy& copy = it->second.copy;
  // A change of the mipmaps flag alone does not upload again; it takes effect with the next
  // version.
  if (copy.id == 0 || copy.version != picture->version())
    Upload(copy, picture->width(), picture->height(), false, picture->pixels().data(), picture->mipmaps);
  copy.version = picture->version();
  return copy.id;
}

// Holding only weak references, the map never keeps a picture alive itself.
void GLUITextures::Collect() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second.copy);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GLUITextures::Upload(Copy& copy, int width, int height, bool coverage, const uint8_t* pixels,
                          bool mipmaps) {
  const GLenum format = coverage ? GL_RED : GL_RGBA;
  // Font rows are packed bytes: with GL's default alignment of 4, a page 5 wide would be read as 8
  // bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new size needs new storage; at the same size the pixels are written into the old one.
  const bool fresh = copy.id == 0 || copy.width != width || copy.height != height;
  if (copy.id == 0) glGenTextures(1, &copy.id);
  glBindTexture(GL_TEXTURE_2D, copy.id);
  // Glyphs are drawn one texel to one pixel; pictures (adverts) are often shown well below their
  // size and need mipmaps not to shimmer. Video frames go without: they change every frame.
  const bool withMipmaps = !coverage && mipmaps;
  if (withMipmaps) {
    TextureImage picture(width, height);
    std::copy_n(pixels, picture.pixels().size(), picture.pixels().begin());
    GLTextureCache::UploadLevels(std::move(picture));
  } else if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
  }
  if (!fresh && copy.mipmaps == withMipmaps) return;
  // Set again when mipmaps are switched off as well, or a shrunken picture would go on reading the
  // old smaller levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, withMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  copy.mipmaps = withMipmaps;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  copy.width = width;
  copy.height = height;
}

// Resetting the id to 0 makes the next request upload afresh and a second Free harmless.
void GLUITextures::Free(Copy& copy) {
  if (copy.id != 0) glDeleteTextures(1, &copy.id);
  copy = Copy{};
}

}  // namespace engine
