#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

/// One medium of a cross-promotion campaign: an icon, a full-screen image or a short video,
/// cached in the app's private data folder under its name.
struct AdsElement {
  std::string type;       ///< kind of medium, a decimal code: "1" icon, "4"/"5" image, "6"/"7" video
  std::string url;        ///< download address
  std::string name;       ///< file name of the cached copy inside the private data folder
  std::string targetUrl;  ///< link opened on a click; the campaign's own once listed for display
  std::string id;         ///< the campaign's id once listed for display; reported as the campaign id

  /// The cached file's full path: the folder joined with name; empty when name is not a plain
  /// file name, for such a name is never read or written.
  std::optional<std::filesystem::path> GetAdsPath(const std::filesystem::path& dataFolder) const;
  /// Whether the cached file exists as a regular file (a folder, a link or a pipe does not count).
  bool IsAdsAvaiable(const std::filesystem::path& dataFolder) const;

  /// Whether a name may be used as a cached file's name: not empty, not "." or "..", and without
  /// folder separators or control characters.
  static bool IsPlainFileName(std::string_view name);
};

void to_json(nlohmann::ordered_json& json, const AdsElement& element);
/// Throws std::runtime_error naming the member when one is present with the wrong type.
void from_json(const nlohmann::ordered_json& json, AdsElement& element);
