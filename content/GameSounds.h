#pragma once

#include <string>

namespace engine {
class AudioSource;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

/// The sounds of the screens round the race and of the candy game, made by the game's sound
/// generator: button clicks, the start countdown's beeps and its "go", the quiet music loops of
/// home and race, the candy's carving, warning and crack, the win jingle and the level-up.
class GameSounds {
public:
  GameSounds() = delete;

  static constexpr const char* kClick = "UIClick";
  static constexpr const char* kCountdownBeep = "CountdownBeep";
  static constexpr const char* kGo = "CountdownGo";
  static constexpr const char* kHomeMusic = "HomeMusic";
  static constexpr const char* kRaceMusic = "RaceMusic";
  static constexpr const char* kCarve = "CandyCarve";
  static constexpr const char* kCandyWarning = "CandyWarning";
  static constexpr const char* kCrack = "CandyCrack";
  static constexpr const char* kWin = "WinJingle";
  static constexpr const char* kLevelUp = "LevelUp";

  /// Music plays well under the game's other sounds.
  static constexpr float kMusicVolume = 0.35f;

  /// Adds every clip above to the engine's clip library (again is harmless).
  static void Register(engine::Engine& engine);
  /// A child of owner named after the clip with a source that plays it when told to.
  static engine::AudioSource& AddSource(engine::GameObject& owner, const char* clip, bool loop = false);
  /// A looping music source that starts with the scene.
  static engine::AudioSource& AddMusic(engine::GameObject& owner, const char* clip);
  /// Every button under root clicks when pressed, through one source under root.
  static void ClickButtonsUnder(engine::Transform& root);
};
