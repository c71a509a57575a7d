/*
 * Loads fonts by name, keeps them for the library's lifetime and picks a font for each code point.
 * Face and the fallback search in Resolve go through Get, which looks in fonts_, then in failed_,
 * then on disk. Entries are appended and not removed, so an index serves as a font's id and Font
 * pointers stay valid while the vector grows.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

std::string_view StripExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".ttf";
  // Strictly longer, so a name that is just ".ttf" is not cut to nothing.
  if (name.size() > kExtension.size() && name.substr(name.size() - kExtension.size()) == kExtension)
    name.remove_suffix(kExtension.size());
  return name;
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path fontsFolder, Log* log)
    : folder_(std::move(fontsFolder)), log_(log) {}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Install(Engine& engine, const std::filesystem::path& assetsRoot) {
  if (auto* existing = engine.GetSystem<FontLibrary>()) return *existing;
  return engine.AddSystem<FontLibrary>(assetsRoot / "fonts", &engine.Logger());
}

const Font* FontLibrary::Get(std::string_view name) {
  name = StripExtension(name);
  if (const Font* found = Find(name)) return found;
  // Checked after Find, so a font added under a name that failed earlier is still found.
  if (name.empty() || failed_.count(name)) return nullptr;
  const std::filesystem::path path = folder_ / (std::string(name) + ".ttf");
  auto font = Font::FromFile(std::string(name), path);
  if (!font) {
    failed_.insert(std::string(name));
    if (log_)
      log_->Warning("UI font \"" + std::string(name) + "\" could not be loaded from " + path.string());
    return nullptr;
  }
  fonts_.push_back({std::string(name), std::move(font)});
  return fonts_.back().font.get();
}

void FontLibrary::Add(std::string name, std::unique_ptr<Font> font) {
  // A null font or a taken name is ignored, and the passed font is freed.
  if (!font || Find(name)) return;
  fonts_.push_back({std::move(name), std::move(font)});
}

const Font* FontLibrary::Face(std::string_view name, bool bold) {
  name = StripExtension(name);
  if (bold) {
    // A missing bold face is expected for most fonts: look before loading, so nothing is logged.
    const std::string boldName = std::string(name) + "-Bold";
    // With an error_code, exists returns false on a file system error instead of throwing. A bold
    // file that exists but does not load falls through to the plain face.
    std::error_code error;
    if (Find(boldName) || std::filesystem::exists(folder_ / (boldName + ".ttf"), error))
      if (const Font* face = Get(boldName)) return face;
  }
  return Get(name);
}

ResolvedGlyph FontLibrary::Resolve(const Font& font, char32_t codepoint) {
  if (const int glyph = font.FindGlyph(codepoint); glyph != 0) return {&font, IdOf(&font), glyph, false};
  for (const auto& name : fallbacks) {
    const Font* other = Get(name);
    if (!other || other == &font) continue;
    if (const int glyph = other->FindGlyph(codepoint); glyph != 0) return {other, IdOf(other), glyph, false};
  }
  // The box comes from the asked font, not from the last fallback tried.
  return {&font, IdOf(&font), 0, true};
}

int FontLibrary::IdOf(const Font* font) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].font.get() == font) return static_cast<int>(i);
  return -1;
}

const Font* FontLibrary::Find(std::string_view name) const {
  for (const auto& e : fonts_)
    if (e.name == name) return e.font.get();
  return nullptr;
}

}  // namespace engine
