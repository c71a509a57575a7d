#pragma once

namespace engine {
class Engine;
}

/// The screens' icons, painted by code into the engine's texture library: each is a square
/// picture with a dark rim round its shape, so it reads on light and dark ground alike. Images
/// show them by name (sprite) with a white colour, or tint them.
class IconPictures {
public:
  IconPictures() = delete;

  static constexpr const char* kGear = "UI/IconGear";            ///< settings
  static constexpr const char* kGem = "UI/IconGem";              ///< the gem currency
  static constexpr const char* kLock = "UI/IconLock";            ///< a character not yet owned
  static constexpr const char* kVideo = "UI/IconVideo";          ///< the button plays a video
  static constexpr const char* kStopwatch = "UI/IconStopwatch";  ///< a countdown in seconds
  static constexpr const char* kCheck = "UI/IconCheck";          ///< chosen, selected
  static constexpr const char* kWarning = "UI/IconWarning";      ///< careful: something is about to go wrong
  static constexpr const char* kFinger = "UI/IconFinger";        ///< a finger pressing: hold here
  static constexpr int kSize = 96;                               ///< pixels across

  /// Leaves every icon to be painted into the engine's texture library the first time it is shown,
  /// unless the library has it already.
  static void Register(engine::Engine& engine);
};
