#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/fracture/FractureGeometry.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/PathFollower.h"

class CandyOutScript;

/// Runs one candy carving. While the finger is down the needle follows its path round the shape
/// and a hold timer counts; lifting the finger pauses both. A hold warns twice (a shake with a
/// medium vibration after 0.7 s, a stronger one after 1.4 s) and cracks the candy once it lasts
/// more than 1.8 s; every finger down starts the hold timer again, so short holds are safe. The
/// 30-second countdown runs from play start whatever the finger does and cracks the candy at 0.
/// Each break point reached pops off its outer piece; the point with the last index wins.
class GameCandyController : public engine::MonoBehaviour {
public:
  /// The candy being carved, or nullptr when none has started.
  static GameCandyController* Instance() { return _instance.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Starts the game: shows the needle, lifts the lid away, starts the countdown.
  void DoStartGame();
  /// The finger went down: the needle moves on and a new hold starts.
  void OnPonterDown();
  /// The finger lifted: the needle stops where it is.
  void OnPonterUp();
  /// The needle reached the break point with this index.
  void OnBreakIndex(int32_t Index);
  /// Cracks the candy at the needle: the game is lost.
  void BreakAll();
  /// Writes the countdown, as seconds and hundredths ("09:50"), to the screen's timer.
  void ShowTextTime();
  /// The countdown's text: whole seconds and whole hundredths, two digits each.
  static std::string FormatTime(float seconds);

  engine::Ref<engine::Transform> Nail;          ///< the needle; its parent is hidden until play
  engine::Ref<engine::GameObject> Cover;        ///< the lid, lifted away at play start
  engine::Ref<engine::PathFollower> tweenPath;  ///< moves the needle round the shape
  float TimeCount = 0.0f;                       ///< seconds the finger has been down this hold
  bool countingTime = false;                    ///< the finger is down
  int32_t NailState = 0;                        ///< 0 none, 1 first shake, 2 second shake, 3 cracked
  engine::Ref<engine::Animator> animator;       ///< states "Normal", "Shake0", "Shake1", "Die"
  /// Vibrations; the device's own (from PlatformServices) unless the candy was given one. Owned by
  /// the engine's platform services, which outlive every scene object.
  engine::Haptics* Haptics = nullptr;
  std::vector<engine::Ref<CandyOutScript>> candyOutScripts;  ///< outer pieces, by break point index
  engine::Ref<engine::GameObject> LastPoint;                 ///< shown once any piece has popped
  std::vector<engine::Ref<engine::FractureGeometry>> fractureGeometries;  ///< what a crack breaks
  int32_t CurrentInCandyIndex = 0;          ///< the fracture piece a crack breaks
  engine::Ref<engine::GameObject> goBlood;  ///< crack effect
  float GameTimeCountDown = kGameSeconds;   ///< seconds left
  bool isPlaying = false;

  static constexpr float kGameSeconds = 30.0f;
  static constexpr float kFirstShakeSeconds = 0.7f;
  static constexpr float kSecondShakeSeconds = 1.4f;
  static constexpr float kCrackSeconds = 1.8f;
  static constexpr double kCoverSeconds = 0.5;
  static constexpr double kCrackFlashSeconds = 0.1;  ///< real seconds the crack picture shows

private:
  void CountHold(float dt);
  void CountDown(float dt);
  void LiftCover();
  engine::Routine IEHideCrackNail();

  static engine::Ref<GameCandyController> _instance;
};
