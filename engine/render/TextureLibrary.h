#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/TextureImage.h"

namespace engine {

class Engine;

/// Pictures made by code and known by name, so the game can draw a texture that exists in no
/// file (a flag on a name tag). Plain pixels: headless runs keep them without any GL; the GL
/// texture cache uploads a name from here on first use.
class TextureLibrary final : public EngineSystem {
public:
  /// The engine's library; added to the engine's systems on first use.
  static TextureLibrary& Of(Engine& engine);

  /// Adds (or replaces) a picture under a name; an empty picture is refused and gives false.
  bool Register(const std::string& name, TextureImage image);
  /// The picture with this name, or nullptr.
  const TextureImage* Find(const std::string& name) const;
  /// Grows with every change, so a cache can tell that names it looked up may read differently.
  uint64_t version() const { return version_; }

private:
  std::map<std::string, TextureImage> images_;
  uint64_t version_ = 0;
};

}  // namespace engine
