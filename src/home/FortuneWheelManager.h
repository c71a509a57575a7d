#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/home/DelegateEvent.h"

/// Listener of a finished spin; receives the winning sector's index.
using TrackDelegate = std::function<void(int)>;

/// A prize wheel. TurnWheel draws the winning sector at once, by weighted chance, then the wheel
/// turns about its z axis for four seconds of game time, easing in and out, through five full turns
/// and on to the winner's stopping angle. When it stops, Complete hears the winner's index; what a
/// sector pays is the listener's business.
///
/// Sector i (from 0) of n stops at 360 / n x (i + 1) degrees, so the last one stops at 360. Each
/// spin starts where the previous one stopped.
class FortuneWheelManager : public engine::MonoBehaviour {
public:
  /// Seconds of game time a spin lasts.
  static constexpr float kSpinSeconds = 4.0f;
  /// Whole turns a spin makes before it reaches the winner.
  static constexpr float kExtraTurnsDegrees = 1800.0f;

  void Update() override;

  /// Draws the winner and starts the spin (a spin that is running starts over from its start angle).
  void TurnWheel();
  /// The number of sectors.
  int NumberOfReward() const { return static_cast<int>(RewardChance.size()); }

  std::vector<int> RewardChance;           ///< per sector, ascending cumulative chance threshold, percent
  engine::Ref<engine::GameObject> Circle;  ///< the wheel that turns
  int Result = 0;                          ///< the winning sector of the last draw; kept between spins
  DelegateEvent<int> Complete;             ///< hears Result when a spin ends

  bool _isStarted = false;                ///< a spin is running
  std::vector<float> _sectorsAngles;      ///< stopping angle of each sector, degrees
  float _finalAngle = 0.0f;               ///< where the running spin ends, degrees
  float _startAngle = 0.0f;               ///< where the running spin began, degrees
  float _currentLerpRotationTime = 0.0f;  ///< seconds since the spin began, at most kSpinSeconds

private:
  /// Turns the wheel to the angle the elapsed time gives.
  void PlaceWheel();
};
