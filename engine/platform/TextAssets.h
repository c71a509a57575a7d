#pragma once

#include <filesystem>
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
};

}  // namespace engine
