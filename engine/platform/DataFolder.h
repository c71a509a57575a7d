#pragma once

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

/// The app's private data folder, where the save file, the preferences, the device id and the
/// cached media live. By default it is SDL's preference path for the game ("Oxwelle",
/// "Freezeline"); the `--data-dir DIR` command-line option replaces it, so tests and several
/// local profiles never share a folder.
class DataFolder {
public:
  /// Picks the folder (the override when it is not empty) and creates it when missing.
  /// Throws std::runtime_error, after logging an error, when no folder can be had: the game has
  /// nowhere to keep progress and must not pretend otherwise.
  explicit DataFolder(Log& log, const std::filesystem::path& overridePath = {});

  /// The folder, absolute, without a trailing separator.
  const std::filesystem::path& Path() const { return path_; }

  /// Organisation name handed to SDL for the default folder.
  static constexpr const char* kOrganisation = "Oxwelle";
  /// Application name handed to SDL for the default folder.
  static constexpr const char* kApplication = "Freezeline";

private:
  static std::filesystem::path DefaultPath(Log& log);
  static std::filesystem::path Tidy(const std::filesystem::path& path);
  void Create(Log& log) const;

  std::filesystem::path path_;
};

}  // namespace engine
