#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/TextureImage.h"

namespace engine {

class Engine;

/// Pictures made by code and known by name, so the game can draw a texture that exists in no
/// file (a flag on a name tag). Plain pixels: headless runs keep them without any GL; the GL
/// texture cache uploads a name from here on first use. A picture may also be left to a painter,
/// which paints it the first time it is asked for: a screen pays for what it shows.
class TextureLibrary final : public EngineSystem {
public:
  /// The engine's library; added to the engine's systems on first use.
  static TextureLibrary& Of(Engine& engine);

  /// Adds (or replaces) a picture under a name; an empty picture is refused and gives false.
  bool Register(const std::string& name, TextureImage image);
  /// Leaves the picture under a name to a painter, called once, when Find first asks for it (in
  /// place of a picture or a painter the name had). An empty name or painter gives false.
  bool RegisterPainter(const std::string& name, std::function<TextureImage()> paint);
  /// Whether the name has a picture, painted or still to be painted; paints nothing.
  bool Has(const std::string& name) const;
  /// The picture with this name, painted now if it was left to a painter; nullptr when the name
  /// has none or its painter gave an empty picture.
  const TextureImage* Find(const std::string& name) const;
  /// Grows with every change, so a cache can tell that names it looked up may read differently.
  uint64_t version() const { return version_; }

private:
  // Painting on first use changes what a name shows no more than painting at once would have.
  mutable std::map<std::string, TextureImage> images_;
  mutable std::map<std::string, std::function<TextureImage()>> painters_;
  uint64_t version_ = 0;
};

}  // namespace engine
