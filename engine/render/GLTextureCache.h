#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;
class TextureImage;

/// GL textures by name, made on first use: built-in procedural textures, or PNG files under a
/// folder when the name ends with ".png". A name that gives no picture is logged once and drawn
/// white. Needs a current GL context for its whole life.
class GLTextureCache {
public:
  GLTextureCache(Log& log, std::filesystem::path folder);
  ~GLTextureCache();
  GLTextureCache(const GLTextureCache&) = delete;
  GLTextureCache& operator=(const GLTextureCache&) = delete;

  /// The texture for a name; the white texture for an empty or unknown name.
  unsigned Get(const std::string& name);

private:
  unsigned Upload(TextureImage image);
  unsigned Make(const std::string& name);

  Log& log_;
  std::filesystem::path folder_;
  std::map<std::string, unsigned> textures_;
  unsigned white_ = 0;
};

}  // namespace engine
