#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class HomeController;

/// The automatic player of headless runs on the home screen. It looks at the screen for a
/// second, as a player would, then presses play. When it shops, it first buys the first
/// character in roster order that it does not own and can pay for: it opens the character panel,
/// browses to that character one tap at a time, presses the buy button if the panel offers it
/// (not greyed), and closes the panel. It lives on the persistent "AutoPlayer" object.
///
/// Each visit is recorded: on arrival the gems, level, experience, current character and owned
/// characters; on leaving what it bought (or null), the gems, current and owned characters after.
/// A visit the run ends during has its arrival figures only.
class HomeAutoPlayer : public engine::MonoBehaviour {
public:
  void Update() override;

  bool shop = false;  ///< buys a character before playing
  /// One record per home visit, in order.
  std::vector<nlohmann::ordered_json> visits;
  bool keepEveryRecord = true;  ///< when false only the last visit's record is kept

  static constexpr double kLookSeconds = 1.0;  ///< real seconds on the screen before the first tap
  static constexpr double kTapSeconds = 0.3;   ///< real seconds between taps in the character panel

private:
  enum class Step { look, browse, buy, close, play, done };

  void Arrive(HomeController& home);
  void Act(HomeController& home);
  /// The roster index to buy, or -1 when nothing is both unowned and affordable.
  int ChooseCharacter(const HomeController& home) const;
  void Browse(HomeController& home);
  void Buy(HomeController& home);
  void Leave(HomeController& home);

  engine::Ref<HomeController> visited;  ///< the home screen of the current visit
  Step step = Step::done;
  double nextTapAt = 0.0;  ///< real time of the next tap
  int target = -1;         ///< the character being bought
  int taps = 0;            ///< browse taps this visit
};
