/*
 * Resolves a texture name to a GL texture once and remembers the answer, failures included. Get
 * asks Make on a miss, and Make tries the sources in a fixed order and uploads what it finds.
 * Names without a picture share the one white texture, so code that deletes textures must compare
 * with it first. UseLibrary drops the remembered answers that a changed library could alter.
 */
#include "engine/render/GLTextureCache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {
// The size check comes first because the subtraction would wrap round for a text shorter than the
// suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

GLTextureCache::GLTextureCache(Log& log, std::filesystem::path folder)
    : log_(log), folder_(std::move(folder)) {
  white_ = Upload(TextureImage(3, 3));
}

GLTextureCache::~GLTextureCache() {
  // Failed names hold the shared white id, which is deleted once, after the loop.
  for (auto& [name, id] : textures_)
    if (id != white_) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white_);
}

unsigned GLTextureCache::Get(const std::string& name) {
  if (name.empty()) return white_;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const unsigned id = Make(name);
  textures_[name] = id;  // a failed name stays white without asking again
  return id;
}

void GLTextureCache::UseLibrary(const TextureLibrary* library) {
  const uint64_t version = library ? library->version() : 0;
  // The version catches a library that changed in place behind the same pointer.
  if (library == library_ && version == libraryVersion_) return;
  library_ = library;
  libraryVersion_ = version;
  ForgetLibraryAnswers();
}

void GLTextureCache::ForgetLibraryAnswers() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The name is taken out of the set before the map entry that owns the string is erased.
    // Procedural and PNG textures that loaded are kept.
    const bool fromLibrary = fromLibrary_.erase(it->first) > 0;
    if (!fromLibrary && it->second != white_) {
      ++it;
      continue;
    }
    if (it->second != white_) glDeleteTextures(1, &it->second);
    it = textures_.erase(it);
  }
}

unsigned GLTextureCache::Make(const std::string& name) {
  if (auto image = TextureImage::Procedural(name)) return Upload(std::move(*image));
  if (const TextureImage* picture = library_ ? library_->Find(name) : nullptr) {
    fromLibrary_.insert(name);
    return Upload(*picture);
  }
  if (EndsWith(name, ".png")) {
    if (auto image = TextureImage::Load(folder_ / name, log_)) return Upload(std::move(*image));
    return white_;  // Load has said why
  }
  log_.Warning("texture: no texture named \"" + name + "\"; drawing it white");
  return white_;
}

// Runs down to 1 x 1 because a mipmapped filter needs the full chain of levels: a texture that
// stops earlier is incomplete and does not sample its picture. It acts on whichever texture is
// bound, so the caller binds first.
void GLTextureCache::UploadLevels(TextureImage image) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    if (image.width() <= 1 && image.height() <= 1) break;
    image = image.HalfSize();
  }
}

void GLTextureCache::SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Leaves the new texture bound on the active unit, replacing what was there.
unsigned GLTextureCache::Upload(TextureImage image) {
  // GL's first row is the bottom one, so (0, 0) in texture coordinates is the picture's bottom left.
  image.FlipVertically();
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  UploadLevels(std::move(image));
  SetSampling();
  return id;
}

}  // namespace engine
