#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/GAME_STATUS.h"
#include "src/race/PlayerRecord.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class AdvancedWalkerController;

/// The race controller of the race scene: one per race, reached through Instance(). It owns the
/// race status, the doll's light phase, the finish reference, the list of racers and their ranking
/// records. The racers read the status and the phase to decide when to run, measure their
/// distance to the finish reference and keep their own ranking record up to date.
class GameplayController : public engine::MonoBehaviour {
public:
  /// The race being run, or nullptr outside a race.
  static GameplayController* Instance() { return _instance.Get(); }

  /// Registers this race, replacing any earlier one.
  void Awake() override;
  void OnDestroy() override;

  /// Whether a racer of that name has a ranking record.
  bool HasRanking(const std::string& name) const;
  /// The ranking record of a racer, or nullptr.
  PlayerRecord* FindRanking(const std::string& name);
  /// Adds a racer's record at the end; a second record under the same name is refused with
  /// std::invalid_argument.
  void AddRanking(const std::string& name, const PlayerRecord& record);

  /// A flag picture drawn at random from flagSprites; empty when there is none.
  std::string GetRandomSprite();
  /// Plays the electric death sound from its start.
  void PlayElectricSound();
  /// Fires a laser at a world point.
  virtual void ShootToTranform(const glm::vec3& pos);
  /// Ends the race for the player.
  virtual void OnGameOver();

  GAME_STATUS GameStatus = GAME_STATUS::wait2Play;
  bool IsBossAllowMoving = false;            ///< racers may move: green, and the first 0.4 s of red
  float TimeRemainToStop = 0.0f;             ///< seconds left in the current green phase
  float TimeRemainToMove = 0.0f;             ///< seconds left in the current red phase
  engine::Ref<engine::Transform> FinishTag;  ///< the finish reference the racers measure to
  std::vector<engine::Ref<AdvancedWalkerController>> listAWC;  ///< every racer of the race
  /// Racer name to ranking record, in the order the racers were named.
  std::vector<std::pair<std::string, PlayerRecord>> PlayerRanking;
  std::vector<std::string> flagSprites;                ///< flag pictures for the name tags
  engine::Ref<engine::AudioSource> DeadElectricSound;  ///< played when a racer touches a deadly obstacle

private:
  static engine::Ref<GameplayController> _instance;
};
