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
  if (_instance == this) _instance = nullptr;
}

bool GameplayController::HasRanking(const std::string& name) const {
  return std::any_of(PlayerRanking.begin(), PlayerRanking.end(),
                     [&](const auto& e) { return e.first == name; });
}

PlayerRecord* GameplayController::FindRanking(const std::string& name) {
  for (auto& entry : PlayerRanking)
    if (entry.first == name) return &entry.second;
  return nullptr;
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
