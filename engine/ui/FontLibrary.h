#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/FontAtlas.h"

namespace engine {

class Engine;
class Font;
class Log;

/// A glyph found for a code point: in the asked font, in a fallback font, or the asked font's
/// missing box.
struct ResolvedGlyph {
  const Font* font = nullptr;
  int fontId = -1;
  int glyph = 0;
  bool missing = false;  ///< no font had it; glyph is the missing box of the asked font
};

/// The fonts the UI draws with and their shared glyph atlas. Fonts are addressed by name
/// ("DejaVuSans") and loaded on first use from "<fonts folder>/<name>.ttf"; a bold face is the
/// font of the same name followed by "-Bold" when one exists. A code point the font lacks is
/// looked up in the fallback fonts in order, then drawn as the font's missing box.
///
/// Labels find it with engine.GetSystem<FontLibrary>(); Install adds it. It does no per-frame
/// work.
class FontLibrary final : public EngineSystem {
public:
  static constexpr const char* kDefaultFont = "DejaVuSans";  ///< the font labels use unless told

  /// Fonts in a folder; failures are written to log when one is given.
  explicit FontLibrary(std::filesystem::path fontsFolder, Log* log = nullptr);
  ~FontLibrary() override;  ///< frees the fonts and the atlas

  /// The engine's library, added (reading "<assetsRoot>/fonts") when it has none.
  static FontLibrary& Install(Engine& engine, const std::filesystem::path& assetsRoot);

  /// A font by name (a trailing ".ttf" is ignored); nullptr when it cannot be loaded, which is
  /// logged once per name.
  const Font* Get(std::string_view name);
  /// Adds a font under a name (replacing none); for fonts that do not come from the folder.
  void Add(std::string name, std::unique_ptr<Font> font);
  /// The face for a style: with bold, "<name>-Bold" when it exists, else the plain face.
  const Font* Face(std::string_view name, bool bold);
  /// The glyph for a code point, starting from a font of this library.
  ResolvedGlyph Resolve(const Font& font, char32_t codepoint);
  /// A number for a font of this library (-1 for others).
  int IdOf(const Font* font) const;

  /// Fonts tried, in order, for code points a font lacks.
  std::vector<std::string> fallbacks{kDefaultFont};

  /// The glyph pages of every label, for the renderer.
  FontAtlas& atlas() { return atlas_; }
  const FontAtlas& atlas() const { return atlas_; }

private:
  const Font* Find(std::string_view name) const;

  struct Entry {
    std::string name;
    std::unique_ptr<Font> font;
  };
  std::filesystem::path folder_;
  Log* log_;
  std::vector<Entry> fonts_;
  std::set<std::string, std::less<>> failed_;
  FontAtlas atlas_;
};

}  // namespace engine
