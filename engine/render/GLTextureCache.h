#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {

class Log;
class TextureImage;
class TextureLibrary;

/// GL textures by name, made on first use: built-in procedural textures, then pictures of the
/// engine's TextureLibrary (once UseLibrary has pointed at it), then PNG files under a folder when
/// the name ends with ".png". A name that gives no picture is logged once and drawn white. Needs a
/// current GL context for its whole life.
class GLTextureCache {
public:
  GLTextureCache(Log& log, std::filesystem::path folder);
  ~GLTextureCache();
  GLTextureCache(const GLTextureCache&) = delete;
  GLTextureCache& operator=(const GLTextureCache&) = delete;

  /// The texture for a name; the white texture for an empty or unknown name.
  unsigned Get(const std::string& name);
  /// The library to look names up in from now on (null: none). The caller keeps it alive while
  /// textures are asked for. When it is another library, or it changed since it was last seen,
  /// names it may answer differently are looked up afresh: those drawn white so far and those it
  /// gave before.
  void UseLibrary(const TextureLibrary* library);
  /// Gives the bound texture this picture, rows as they stand, and every smaller level made from
  /// it (TextureImage::HalfSize): glGenerateMipmap would make a software driver compile a shader
  /// for each kind of picture, in the middle of the frame that first shows it.
  static void UploadLevels(TextureImage image);

private:
  unsigned Upload(TextureImage image);
  static void SetSampling();  // on the bound texture: mipmapped, repeating
  unsigned Make(const std::string& name);

  Log& log_;
  std::filesystem::path folder_;
  void ForgetLibraryAnswers();

  std::map<std::string, unsigned> textures_;
  std::set<std::string> fromLibrary_;  // names whose texture came from the library
  const TextureLibrary* library_ = nullptr;
  uint64_t libraryVersion_ = 0;
  unsigned white_ = 0;
};

}  // namespace engine
