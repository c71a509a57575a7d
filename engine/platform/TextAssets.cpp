/*
 * Turns an asset name into file text or a folder into a list of names, with the disk read afresh
 * on each call. Load and ListFolder pass the caller's name through IsSafeName before building a
 * path from it, and report a refusal through Refuse. Load then looks in the replacements set by
 * ReadFrom before it tries the Resources folder. Failures come back as an empty result plus a log
 * line, not as an exception of this class.
 */
#include "engine/platform/TextAssets.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// A refused name may hold anything; keep the log line on one printable line.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

TextAssets::TextAssets(Log& log, std::filesystem::path assetsRoot)
    : log_(log), resources_(std::move(assetsRoot) / "Resources") {}

std::optional<std::string> TextAssets::Load(std::string_view name) const {
  // IsSafeName accepts an empty name because ListFolder needs it for Resources itself, so the
  // empty case is refused here.
  if (name.empty() || !IsSafeName(name)) {
    Refuse("text asset", name);
    return std::nullopt;
  }
  // A replacement is final: if its file cannot be read, the packed asset of that name is not used
  // instead.
  if (auto replaced = replaced_.find(name); replaced != replaced_.end()) {
    std::error_code ec;
    auto text = std::filesystem::is_regular_file(replaced->second, ec) ? ReadWholeFile(replaced->second)
                                                                       : std::nullopt;
    if (!text) log_.Error("TextAssets: cannot read " + replaced->second.string());
    return text;
  }
  for (const char* extension : kExtensions) {
    const auto path = resources_ / (std::string(name) + extension);
    std::error_code ec;
    // The first extension that exists decides. With both en.txt and en.json present, "en" reads
    // en.txt, and a failed read of it does not move on to en.json.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto text = ReadWholeFile(path);
    if (!text) log_.Error("TextAssets: cannot read " + path.string());
    return text;
  }
  log_.Warning("TextAssets: no text asset named '" + std::string(name) + "'");
  return std::nullopt;
}

std::vector<std::string> TextAssets::ListFolder(std::string_view folder) const {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  if (!IsSafeName(folder)) {
    Refuse("asset folder", folder);
    return {};
  }
  const auto dir = folder.empty() ? resources_ : resources_ / std::string(folder);
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) {
    log_.Warning("TextAssets: no asset folder '" + std::string(folder) + "'");
    return {};
  }
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  std::set<std::string> names;
  // When increment fails it turns the iterator into the end iterator, so the loop stops and the
  // names found so far are returned.
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || !IsTextExtension(it->path().extension())) continue;
    // The set sorts the names and folds duplicates: a.txt and a.json in folder "Levels" give one
    // "Levels/a".
    names.insert(prefix + it->path().stem().string());
  }
  return {names.begin(), names.end()};
}

bool TextAssets::IsSafeName(std::string_view name) {
  // Refuses two dots anywhere, so a harmless "a..b" is turned down as well.
  if (name.find("..") != std::string_view::npos) return false;
  if (!name.empty() && name.front() == '/') return false;
  if (std::filesystem::path(name).is_absolute()) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool TextAssets::IsTextExtension(const std::filesystem::path& extension) {
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](const char* known) { return extension == known; });
}

void TextAssets::Refuse(std::string_view what, std::string_view name) const {
  log_.Error("TextAssets: refused " + std::string(what) + " name '" + Printable(name) + "'");
}

}  // namespace engine
