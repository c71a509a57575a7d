#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

/// The win panel's reward, made to feel earned: the reward counts up from nothing, then its gems
/// pulse and fly one after another to the gem counter, which counts each one in until it shows
/// the balance with the reward.
class RewardGems : public engine::MonoBehaviour {
public:
  /// Shows the reward arriving on a balance of `balance` gems.
  void Play(int reward, int balance);

  engine::Ref<engine::Text> txtReward;              ///< the reward's number
  engine::Ref<engine::Text> txtBalance;             ///< the gem counter's number
  engine::Ref<engine::RectTransform> from;          ///< where the gems set off: the reward's gem
  engine::Ref<engine::RectTransform> to;            ///< where they land: the counter's gem
  std::vector<engine::Ref<engine::RectTransform>> gems;  ///< the flying gems, hidden at rest
  double countSeconds = 0.8;  ///< the reward's count up
  double interval = 0.12;     ///< between one gem's take-off and the next

  /// The counter's figure once `landed` of `count` gems carrying `reward` have arrived.
  static int BalanceAfter(int balance, int reward, int landed, int count);

private:
  void Launch(size_t gem, int reward, int balance);
};
