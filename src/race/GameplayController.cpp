/*
 * Registers the race instance, looks up ranking records by name and serves small requests for
 * flags and sound. Lookups go through an index that is brought up to date on demand, so code that
 * appends to PlayerRanking need not touch it.
 */
#include "src/race/GameplayController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "src/race/GlobalTimer.h"

engine::Ref<GameplayController> GameplayController::_instance;

void GameplayController::Awake() { _instance = this; }

void GameplayController::OnDestroy() {
  // A race left by any other way than its exit buttons must not stay on the tick service.
  if (auto* timer = GlobalTimer::Instance()) timer->UnSubcribeITimer(this);
  // A newer race may already have registered itself, and its reference must survive this one's
  // end.
  if (_instance == this) _instance = nullptr;
}

std::ptrdiff_t GameplayController::RankingIndexOf(const std::string& name) const {
  // The first attempt trusts the existing index; if the entry found no longer carries the name,
  // the second rebuilds the index and looks again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0 || PlayerRanking.size() < rankingIndexed_) {
      rankingIndex_.clear();
      rankingIndexed_ = 0;
    }
    for (; rankingIndexed_ < PlayerRanking.size(); ++rankingIndexed_)
      rankingIndex_.try_emplace(PlayerRanking[rankingIndexed_].first, rankingIndexed_);
    const auto it = rankingIndex_.find(name);
    if (it == rankingIndex_.end()) return -1;
    if (it->second < PlayerRanking.size() && PlayerRanking[it->second].first == name)
      return static_cast<std::ptrdiff_t>(it->second);
  }
  return -1;
}

bool GameplayController::HasRanking(const std::string& name) const { return RankingIndexOf(name) >= 0; }

// The pointer leads into the PlayerRanking vector, so adding a record can invalidate it; don't
// keep it across AddRanking.
PlayerRecord* GameplayController::FindRanking(const std::string& name) {
  const std::ptrdiff_t at = RankingIndexOf(name);
  return at < 0 ? nullptr : &PlayerRanking[static_cast<size_t>(at)].second;
}

void GameplayController::AddRanking(const std::string& name, const PlayerRecord& record) {
  if (HasRanking(name)) throw std::invalid_argument("a ranking record named '" + name + "' already exists");
  PlayerRanking.emplace_back(name, record);
}

std::string GameplayController::GetRandomSprite() {
  if (flagSprites.empty()) return {};
  return flagSprites[static_cast<size_t>(Rng().Range(0, static_cast<int>(flagSprites.size())))];
}

void GameplayController::PlayElectricSound() {
  if (auto* sound = DeadElectricSound.Get()) sound->Play();
}
