/*
 * Play puts both numbers back to their start, hides the gems and schedules one delayed Launch per
 * gem, timed to begin when the reward's count up ends. Each Launch flies its gem across, and the
 * landing callback writes the counter's new figure through BalanceAfter.
 */
#include "src/race/RewardGems.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/home/Common.h"

int RewardGems::BalanceAfter(int balance, int reward, int landed, int count) {
  if (count <= 0 || landed >= count) return balance + reward;
  // The product is widened to 64 bits so a large reward cannot overflow before the division. With
  // a reward of 50 and 8 gems, the third landing shows balance + 18 (150 / 8, cut down), and the
  // last one takes the branch above and shows the full sum.
  return balance + static_cast<int>(static_cast<long long>(reward) * landed / count);
}

void RewardGems::Play(int reward, int balance) {
  StopAllCoroutines();
  if (auto* label = txtBalance.Get()) label->text = std::to_string(balance);
  for (auto& gem : gems)
    if (auto* rect = gem.Get()) rect->gameObject().SetActive(false);
  if (auto* label = txtReward.Get()) {
    label->text = "0";
    StartCoroutine(Common::CurrencyChange(*label, 0.0, reward, countSeconds, true));
  }
  engine::Ref<RewardGems> self(*this);
  for (size_t i = 0; i < gems.size(); ++i)
    engine::DelayedCall(GetEngine(), countSeconds + interval * static_cast<double>(i), [self, i, reward, balance] {
      if (auto* effect = self.Get()) effect->Launch(i, reward, balance);
    }, false);
}

void RewardGems::Launch(size_t gem, int reward, int balance) {
  engine::RectTransform* rect = gems[gem].Get();
  const engine::RectTransform* start = from.Get();
  const engine::RectTransform* end = to.Get();
  if (!rect || !start || !end) return;
  rect->transform().SetPosition(start->transform().position());
  rect->transform().SetLocalScale(glm::vec3(1.0f));
  rect->gameObject().SetActive(true);
  engine::Ref<engine::Text> counter = txtBalance;
  const int count = static_cast<int>(gems.size());
  const int landed = static_cast<int>(gem) + 1;
  // The figure comes from the gem's own index, not from adding to the label, so rounding never
  // builds up.
  Common::MoveToPosition(rect->transform(), end->transform().position(), 0.6f, [counter, balance, reward, landed, count] {
    if (auto* label = counter.Get()) label->text = std::to_string(BalanceAfter(balance, reward, landed, count));
  });
}
