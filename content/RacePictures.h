#pragma once

namespace engine {
class Engine;
}

/// The race screen's pictures, painted by code into the engine's texture library, white on clear
/// so that the colour of what shows them tints them: a running figure for green and a raised open
/// hand for red (the two differ in shape, so the phase reads without telling red from green), and
/// the play sign that marks a button that plays a video.
class RacePictures {
public:
  RacePictures() = delete;

  static constexpr const char* kRunner = "UI/Runner";
  static constexpr const char* kHand = "UI/Hand";
  static constexpr const char* kVideo = "UI/Video";
  static constexpr const char* kDisc = "UI/Disc";  ///< a plain round disc (the ranking's medals)
  static constexpr int kSize = 128;  ///< pixels across each

  /// Paints the pictures; painting again replaces them.
  static void Register(engine::Engine& engine);
};
