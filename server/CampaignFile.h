#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Records.h"

namespace server {

/// A campaign file that cannot be added; the text says which key or file is wrong.
class CampaignFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// A campaign as the people who run the services write it, with the media files it names:
///   {"appId": "<24 hex digits, or absent for every app>", "os": [1, 2],
///    "id": "...", "pknId": "...", "targetUrl": "https://...", "time": 1766620800,
///    "arrImages": [{"type": "1", "name": "icon.png", "file": "icon.png"}, ...]}
/// Each element's medium is read from `file` (default: its `name`) in the media folder, unless
/// the element gives an outside `url` instead. `os` and `time` may be left out (every platform;
/// the time of adding).
class CampaignFile {
public:
  /// Largest medium a campaign may carry.
  static constexpr std::uintmax_t kMaxMediumBytes = 64ull * 1024 * 1024;

  /// Reads and checks the file and every medium it names; throws CampaignFileError.
  static CampaignFile Load(const std::filesystem::path& file, const std::filesystem::path& mediaDir);
  /// Same, from JSON text already read.
  static CampaignFile Parse(const std::string& text, const std::filesystem::path& mediaDir);

  Campaign campaign;
  std::vector<Medium> media;
  std::vector<std::string> warnings;  ///< things the game will refuse, allowed here on purpose
};

}  // namespace server
