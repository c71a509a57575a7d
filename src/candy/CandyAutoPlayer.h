#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/AutoPlayerPanel.h"

class UIGameCandyController;

/// The automatic player of headless runs in the candy minigame. It presses play after a short
/// look, then carves in holds of the finger on the touch area, each well short of the hold that
/// cracks the candy, with short pauses between them, until the last break point wins. On the win
/// panel it collects or, when it doubles, takes the "x2Candy" video; on the lose panel it goes
/// home. The finger goes through the engine's touch input, as a real one would; without an input
/// system it calls the screen's press and release handlers, which the touch area reaches too. It
/// lives on the persistent "AutoPlayer" object.
///
/// Each candy game played is recorded, from the press of play: shape, outcome, seconds of
/// countdown used, holds, the longest hold the candy counted, the button that left it, and the
/// gems before and after (after: once the candy scene has gone, so a video's reward is in).
class CandyAutoPlayer : public engine::MonoBehaviour {
public:
  void Update() override;

  bool doubleReward = false;  ///< takes the "x2Candy" video on the win panel
  float holdSeconds = 1.2f;   ///< game seconds of one hold; never nearer than kHoldMargin to a crack
  float pauseSeconds = 0.3f;  ///< game seconds the finger rests between holds
  /// One record per candy game, in order.
  std::vector<nlohmann::ordered_json> candies;
  bool keepEveryRecord = true;  ///< when false only the last game's record is kept

  static constexpr double kLookSeconds = 0.5;  ///< real seconds on the screen before pressing play
  static constexpr float kHoldMargin = 0.25f;  ///< game seconds a hold always stops short of a crack
  /// Where the finger goes, as fractions of the screen's width and height from its bottom left:
  /// on the touch area, clear of the play button and the timer.
  static constexpr float kTouchAcross = 0.5f;
  static constexpr float kTouchUp = 0.625f;

private:
  enum class Step { look, carve, panel, left };

  void Arrive(UIGameCandyController& screen);
  /// Starts the record of the game about to be played.
  void StartRecord();
  void Carve(UIGameCandyController& screen);
  void LeavePanel(UIGameCandyController& screen);
  /// Puts the finger down or lifts it.
  void Touch(UIGameCandyController& screen, bool down);
  /// The hold actually used: the asked one, kept clear of the crack.
  double HoldSeconds() const;
  void RecordOutcome(const char* outcome);
  /// Once the screen that was left has gone: the record gets the gems after it.
  void FinishLeftCandy();

  engine::Ref<UIGameCandyController> visited;  ///< the candy screen of the current game
  Step step = Step::left;
  double lookUntil = 0.0;  ///< real time to press play
  bool fingerDown = false;
  double fingerSince = 0.0;  ///< game time the finger last went down or up
  int holds = 0;
  float longestHold = 0.0f;  ///< the candy's own hold count at its highest, seconds
  AutoPlayerPanel panel;
  bool leftPending = false;  ///< a panel button was pressed and the screen has not gone yet
  int gemsOnArrival = 0;
};
