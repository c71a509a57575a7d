#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;
class Log;

/// The game's sounds by name, for the sound output to play. The content registers its generated
/// clips here; a name ending with ".wav" that is not registered is read from the sound folder on
/// first use. Lives among the engine's systems so scenes and the sound output share it.
class AudioClipLibrary final : public EngineSystem {
public:
  explicit AudioClipLibrary(Log& log) : log_(log) {}

  /// The engine's library; added to the engine's systems on first use.
  static AudioClipLibrary& Of(Engine& engine);

  /// Adds (or replaces) a clip under its name; voices already playing keep the old one.
  void Add(AudioClip clip);
  /// A clip made by `make` the first time it is asked for, so a generated sound costs nothing
  /// until it is played; a clip already made under the name is kept.
  void AddGenerated(const std::string& name, std::function<std::vector<float>()> make);
  /// Forgets a clip (a video's sound track when the video stops); voices playing it finish it.
  void Remove(const std::string& name) {
    clips_.erase(name);
    generators_.erase(name);
  }
  /// The clip with this name (a ".wav" name is read from the folder the first time); nullptr with
  /// one warning per name when there is none.
  std::shared_ptr<const AudioClip> Find(const std::string& name);
  /// Where ".wav" names are looked for.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
  Log& log_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, std::function<std::vector<float>()>> generators_;
  std::set<std::string> missing_;
};

}  // namespace engine
