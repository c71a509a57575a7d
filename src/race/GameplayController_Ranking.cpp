/*
 * Turns the racers' records into places and rewards. CheckAllFinish refreshes the distances, ends
 * the race when it is decided and fills the leader board. On a win ShowRanking names the top
 * three, grants EXP and stores FinishRank, and OnRankingClick then opens the win panel, whose gem
 * amount depends on that rank. ShowRanking therefore has to run before the panel or PayReward asks
 * for the reward.
 */
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "src/race/GameplayController.h"
#include "src/race/LeaderBoardController.h"
#include "src/race/RewardGems.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"
#include "src/services/AdsController.h"
#include "src/state/DataController.h"

namespace {

// The player's records are found by this name, so the entry in PlayerRanking has to carry exactly
// this text.
constexpr const char* kPlayerName = "YOU";

void SetText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

// The race is decided once all racers have finished or died, or as soon as the player finishes.
// With ten racers, nine of them dead and the player still running, the count is 9 of 10 and the
// race goes on. The board is filled even in the call that ends the race, so it holds the final
// order.
void GameplayController::CheckAllFinish() {
  if (GameStatus == GAME_STATUS::gameOver) return;
  size_t over = 0;
  bool playerFinished = false;
  for (auto& ref : listAWC) {
    AdvancedWalkerController* w = ref.Get();
    if (!w) continue;
    w->SetFinishDistance();
    if (w->IsFinish || w->currentControllerState == ControllerState::Death) ++over;
    if (!w->IsNPC && w->IsFinish) playerFinished = true;
  }
  if (!listAWC.empty() && (over == listAWC.size() || playerFinished)) {
    OnGameOver();
  }
  const auto sorted = SortedRanking();
  auto* board = LeaderBoardController.Get();
  // Stops at the shorter of the two: rows without a record keep their old text, and records beyond
  // kRows are not shown.
  for (size_t row = 0; board && row < sorted.size() && row < LeaderBoardController::kRows; ++row) {
    const AdvancedWalkerController* r = GetWalkerByName(sorted[row].first);
    board->SetTextRank(static_cast<int>(row), sorted[row].first, r && !r->IsNPC,
                       r && r->currentControllerState == ControllerState::Death);
  }
}

namespace {

// The ranking order: less distance to go first, then less running time.
bool RanksBefore(const PlayerRecord& a, const PlayerRecord& b) {
  // Time matters only for equal distances: 10 to go after 30 seconds ranks before 12 to go after
  // 20.
  if (a.Distance != b.Distance) return a.Distance < b.Distance;
  return a.TimeCount < b.TimeCount;
}

}  // namespace

int GameplayController::PlayerPlace() const {
  // Asked every frame by the place label: counted where SortedRanking would put the player,
  // without copying and sorting a crowd's records.
  int place = 0;
  for (size_t i = 0; i < PlayerRanking.size(); ++i) {
    if (PlayerRanking[i].first != kPlayerName) continue;
    const PlayerRecord& player = PlayerRanking[i].second;
    // Take records with distances 5, 8, 8 and 3, the player being the first 8 and the times of
    // both 8s equal. The 5 and the 3 are ahead, the later tie is not, so the place is 3. Were the
    // player the second 8, the earlier tie would count and the place would be 4.
    int ahead = 0;
    for (size_t j = 0; j < PlayerRanking.size(); ++j) {
      const PlayerRecord& other = PlayerRanking[j].second;
      // A tie keeps the order of the records (the sort is stable).
      if (RanksBefore(other, player) || (j < i && !RanksBefore(player, other))) ++ahead;
    }
    // If several records carry the player's name the best place is kept. Without such a record the
    // result stays 0.
    if (place == 0 || ahead + 1 < place) place = ahead + 1;
  }
  return place;
}

AdvancedWalkerController* GameplayController::GetWalkerByName(const std::string& Name) {
  for (auto& ref : listAWC)
    if (auto* w = ref.Get(); w && w->NameID == Name) return w;
  // An unknown name yields the first racer instead of null, so a non-null result does not prove
  // that the name was found.
  return listAWC.empty() ? nullptr : listAWC.front().Get();
}

// Sorts a copy. PlayerRanking has to keep its own order, since PlayerPlace settles ties by
// position in it.
std::vector<std::pair<std::string, PlayerRecord>> GameplayController::SortedRanking() const {
  auto sorted = PlayerRanking;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return RanksBefore(a.second, b.second); });
  return sorted;
}

void GameplayController::ShowRanking() {
  // EXP by place: 10, 5 and 3 for the first three, and this 2 for everyone else. It is granted on
  // each call, so one finished race should lead here once.
  RewardEXP = 2;
  SlideBoard({kBoardGoneX, -381.0f});
  const auto sorted = SortedRanking();
  // Gives an empty name past the end, so with fewer than three records the spare labels are
  // blanked.
  auto nameAt = [&](size_t i) { return i < sorted.size() ? sorted[i].first : std::string(); };
  SetText(txtRank1.Get(), nameAt(0));
  if (nameAt(0) == kPlayerName) RewardEXP = 10;
  SetText(txtRank2.Get(), nameAt(1));
  if (nameAt(1) == kPlayerName) RewardEXP = 5;
  if (nameAt(2) == kPlayerName) RewardEXP = 3;
  SetText(txtRank3.Get(), nameAt(2));
  // The place also sets the gem bonus of the win panel: without it first place would earn what
  // last place earns.
  FinishRank = 0;
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].first == kPlayerName) FinishRank = static_cast<int32_t>(i + 1);
  levelledUp = false;
  if (auto* data = DataController::Instance()) levelledUp = data->AddEXP(RewardEXP);
  if (auto* player = Tessaly::PlayerController::Instance()) player->OnDance();
  // The panel opens 0.75 s after the camera move of 1.2 s, or 0.75 s from now without a camera.
  // The delayed part holds its own Ref to the panel, so it does not need this object to be alive
  // by then.
  auto showPanel = [ranking = Ranking, this] {
    engine::DelayedCall(GetEngine(), 0.75, [ranking] {
      if (auto* panel = ranking.Get()) panel->SetActive(true);
    });
  };
  if (auto* cam = CamTransform.Get()) {
    engine::TweenLocalMove(*cam, {0.0f, -1.03f, -3.76f}, 1.2).OnComplete(showPanel);
  } else {
    showPanel();
  }
}

void GameplayController::OnRankingClick() {
  if (auto* panel = Ranking.Get()) panel->SetActive(false);
  if (auto* ads = AdsController::Instance()) ads->ShowInterstitial();
  if (auto* panel = Win.Get()) panel->SetActive(true);
  if (auto* badge = LevelUp.Get()) {
    badge->SetActive(levelledUp);
    // The badge pops up to its size as the panel opens.
    badge->transform().SetLocalScale(glm::vec3(0.4f));
    // The badge starts at 0.4 of its size and grows to 1; without a level-up it stays inactive.
    if (levelledUp) engine::TweenScale(badge->transform(), 1.0f, 0.35);
  }
  if (auto* jingle = WinSound.Get()) jingle->Play();
  if (levelledUp) {
    engine::Ref<engine::AudioSource> levelUp = LevelUpSound;
    engine::DelayedCall(GetEngine(), kLevelUpDelay, [levelUp] {
      if (auto* sound = levelUp.Get()) sound->Play();
    });
  }
  if (auto* data = DataController::Instance()) {
    const GameData& game = data->GetGameData();
    SetText(txtCurrentLv.Get(), std::to_string(game.Level));
    // Widened first, so adding 1 cannot overflow at the largest level.
    SetText(txtNextLv.Get(), std::to_string(static_cast<int64_t>(game.Level) + 1));
    // The bar is 540 wide at 10 EXP: with 4 EXP it grows to 4 / 10 * 540 = 216, at a fixed height
    // of 61.
    if (auto* bar = imgProgressLv.Get())
      if (auto* rect = bar->GetComponent<engine::RectTransform>())
        engine::TweenSize(*rect, {static_cast<float>(game.CurrentEXP) / 10.0f * 540.0f, 61.0f}, 1.0);
  }
  SetText(txtGemWin.Get(), std::to_string(GemRewardOfRace()));
  if (auto* gems = WinGems.Get()) {
    auto* data = DataController::Instance();
    // The reward is not yet in this balance: PayReward credits it when the player collects or
    // doubles it.
    gems->Play(GemRewardOfRace(), data ? data->GetGameData().Gem : 0);
  }
  ReportLevel("win");
}

float GameplayController::GetRankReward() const {
  switch (FinishRank) {
    case 1: return 0.5f;
    case 2: return 0.3f;
    case 3: return 0.2f;
    default: return 0.0f;
  }
}

// The rank bonus is a share of the base with the fraction cut off: a base of 25 in first place
// gives 12.5, cut to 12, so 37 in all. Doubling in PayReward applies to that total, giving 74.
int GameplayController::GemRewardOfRace() const {
  const int base = CurrentMap.GemReward;
  return base + static_cast<int>(static_cast<float>(base) * GetRankReward());
}
