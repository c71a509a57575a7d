#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

/// What the game reports about the device it runs on: a random identifier made once and kept
/// in the data folder ("device_id"), the model, the app's version and the platform's name.
class Device {
public:
  /// Reads the identifier from the data folder, or makes and stores a new one. A damaged file is
  /// moved aside and replaced; when the new one cannot be stored it still serves this run.
  Device(Log& log, const std::filesystem::path& dataFolder, std::string appVersion);

  /// 32 lowercase hexadecimal characters, the same on every launch.
  const std::string& Identifier() const { return identifier_; }
  /// The machine and system names, e.g. "x86_64 Linux".
  const std::string& Model() const { return model_; }
  /// The version the game was built as.
  const std::string& AppVersion() const { return appVersion_; }
  /// "android" on Android, "linux" here.
  const std::string& PlatformName() const { return platformName_; }

  /// The identifier's file name inside the data folder.
  static constexpr const char* kFileName = "device_id";

  /// Whether a text is a well-formed identifier.
  static bool IsIdentifier(std::string_view text);

private:
  static std::string LoadOrCreate(Log& log, const std::filesystem::path& file);
  static std::string NewIdentifier();
  static std::string ReadModel();

  std::string identifier_;
  std::string model_;
  std::string appVersion_;
  std::string platformName_;
};

}  // namespace engine
