#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Text assets packed with the game: files under "<assets root>/Resources/", addressed by a name
/// without extension ("MapLevels" is Resources/MapLevels.txt, "Languages/en" may be .txt, .json,
/// .xml or .bytes). A name is always relative to the Resources folder and can never reach out of
/// it: names with "..", absolute names, backslashes and control characters are refused.
class TextAssets {
public:
  /// Serves the assets under assetsRoot/Resources.
  TextAssets(Log& log, std::filesystem::path assetsRoot);

  /// The whole text of the named asset; empty (with a log line) when the name is refused or no
  /// file of that name exists.
  std::optional<std::string> Load(std::string_view name) const;
  /// From now on the named asset is read from file instead of Resources (a level catalogue given
  /// on the command line, say); a missing or unreadable file then reads as a missing asset.
  void ReadFrom(std::string name, std::filesystem::path file) { replaced_[std::move(name)] = std::move(file); }
  /// The names (folder prefix, no extension) of the text assets directly inside a folder of
  /// Resources, sorted; an empty folder name lists Resources itself.
  std::vector<std::string> ListFolder(std::string_view folder) const;

  /// The Resources folder.
  const std::filesystem::path& ResourcesPath() const { return resources_; }

  /// Extensions tried for a name, in this order.
  static constexpr const char* kExtensions[] = {".txt", ".json", ".xml", ".bytes"};

private:
  static bool IsSafeName(std::string_view name);
  static bool IsTextExtension(const std::filesystem::path& extension);
  void Refuse(std::string_view what, std::string_view name) const;

  Log& log_;
  std::filesystem::path resources_;
  std::map<std::string, std::filesystem::path, std::less<>> replaced_;
};

}  // namespace engine
