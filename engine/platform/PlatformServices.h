#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/net/InternetReachability.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Links.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextAssets.h"

namespace engine {

/// Where the platform services find their files.
struct PlatformConfig {
  std::filesystem::path dataDir;          ///< private data folder; empty: the system's default
  std::filesystem::path assetsDir;        ///< holds Resources/ and settings.json
  std::string appVersion = "0.0.0";
  std::vector<std::string> settingOverrides;  ///< "key=value" from the command line
};

/// The services of the device the game runs on, owned by the engine as one system and reached
/// with engine.GetSystem<PlatformServices>(). Headless runs get silent sound and no vibration.
class PlatformServices final : public EngineSystem {
public:
  PlatformServices(Log& log, const PlatformConfig& config);

  DataFolder& Data() { return dataFolder_; }
  PlayerPrefs& Prefs() { return prefs_; }
  TextAssets& Assets() { return textAssets_; }
  Device& GetDevice() { return device_; }
  Settings& GetSettings() { return settings_; }
  Links& GetLinks() { return links_; }
  /// Whether the internet is reachable; forced by the "offline" setting (`--offline`).
  InternetReachability& Reachability() { return reachability_; }
  Haptics& GetHaptics() { return *haptics_; }
  AudioOutput& Audio() { return *audio_; }

  /// Replaces the silent back-ends with real ones (the window build does this).
  void SetHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
  void SetAudio(std::unique_ptr<AudioOutput> audio) { audio_ = std::move(audio); }

private:
  DataFolder dataFolder_;
  PlayerPrefs prefs_;
  TextAssets textAssets_;
  Device device_;
  Settings settings_;
  Links links_;
  InternetReachability reachability_;
  std::unique_ptr<Haptics> haptics_ = std::make_unique<NullHaptics>();
  std::unique_ptr<AudioOutput> audio_ = std::make_unique<NullAudioOutput>();
};

}  // namespace engine
