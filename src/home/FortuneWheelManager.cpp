/*
 * Spins a wheel in two parts: TurnWheel fixes the winner and the final angle, and Update then only
 * plays the turn towards it. Result is therefore valid as soon as TurnWheel returns, while
 * Complete reports it once the time is up.
 */
#include "src/home/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"

void FortuneWheelManager::TurnWheel() {
  const int n = NumberOfReward();
  if (n == 0) {
    Logger().Warning("FortuneWheelManager: the wheel has no sectors to spin for");
    return;
  }
  _currentLerpRotationTime = 0.0f;
  _sectorsAngles.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    _sectorsAngles[static_cast<size_t>(i)] = 360.0f / static_cast<float>(n) * (i + 1);

  // The first threshold that reaches the draw wins: with thresholds 50, 80 and 100, a draw of 60
  // picks sector 1.
  const int draw = Rng().Range(1, 101);
  const auto winner =
      std::find_if(RewardChance.begin(), RewardChance.end(), [draw](int t) { return t >= draw; });
  if (winner != RewardChance.end()) Result = static_cast<int>(winner - RewardChance.begin());
  // A wheel that lost sectors since the last spin cannot stop on the old winner.
  if (Result >= n) Result = n - 1;

  _finalAngle = _sectorsAngles[static_cast<size_t>(Result)] + kExtraTurnsDegrees;
  _isStarted = true;
}

void FortuneWheelManager::Update() {
  if (!_isStarted) return;
  _currentLerpRotationTime += static_cast<float>(Time().deltaTime);
  if (_currentLerpRotationTime > kSpinSeconds) {
    _currentLerpRotationTime = kSpinSeconds;
    _isStarted = false;
    // Drops the whole turns for the next spin: sector 2 of 8 ends at 135 + 1800 = 1935 degrees,
    // and the next spin starts at 135.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    Complete.Invoke(Result);
  }
  PlaceWheel();
}

void FortuneWheelManager::PlaceWheel() {
  engine::GameObject* wheel = Circle.Get();
  if (!wheel) return;
  const float p = _currentLerpRotationTime / kSpinSeconds;
  const float eased = std::clamp(p * p * p * (p * (6.0f * p - 15.0f) + 10.0f), 0.0f, 1.0f);
  // The last frame lands on the final angle itself, not on a rounding of it.
  const float angle = eased >= 1.0f ? _finalAngle : _startAngle + (_finalAngle - _startAngle) * eased;
  wheel->transform().SetEulerAngles({0.0f, 0.0f, angle});
}
