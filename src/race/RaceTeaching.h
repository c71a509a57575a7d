#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// The first race's lesson: "hold to run" on the screen through the green phases and "let go to
/// freeze" through the red ones, until the player has done both, running in a green phase and
/// then living through a whole red phase. Then it is learned for good (a preference), and no
/// later race shows it.
class RaceTeaching : public engine::MonoBehaviour {
public:
  void Start() override;
  void Update() override;

  /// Whether the player learned the lesson, in this race or an earlier one.
  bool Learned() const { return learned; }

  engine::Ref<engine::GameObject> holdHint;     ///< "hold to run"
  engine::Ref<engine::GameObject> releaseHint;  ///< "let go to freeze"

  static constexpr const char* kPrefKey = "RaceLessonLearned";

private:
  void Learn();
  void ShowHints(bool hold, bool release);

  bool learned = false;
  bool ranInGreen = false;   ///< the player held to run in a green phase
  bool inRed = false;        ///< a red phase of the race is on
  bool redAfterRun = false;  ///< the red phase on began after the player had run
};
