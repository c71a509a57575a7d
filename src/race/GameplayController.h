#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/DeathCounts.h"
#include "src/race/GAME_STATUS.h"
#include "src/race/ITimer.h"
#include "src/race/PhaseChange.h"
#include "src/race/PlayerRecord.h"
#include "src/state/MapData.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class Text;
class Transform;
struct Prefab;
}  // namespace engine

class AdvancedWalkerController;
class LaserBeamScript;
class LeaderBoardController;
class RewardGems;

/// The race controller of the race scene: one per race, reached through Instance(). It owns the
/// race status, the doll's light phase, the finish reference, the list of racers and their ranking
/// records. The racers read the status and the phase to decide when to run, measure their
/// distance to the finish reference and keep their own ranking record up to date.
///
/// With runsRace set (the race scene sets it) the controller also runs the race itself: the start
/// countdown, the endless green and red phases, the movement test after all racers moved, the race
/// clock on the tick service, the finish ranking, the game-over step with its continue offer, and
/// the exits. Without it the controller only holds the shared state, which is what the racers'
/// own tests and the test course use.
class GameplayController : public engine::MonoBehaviour, public ITimer {
public:
  /// The race being run, or nullptr outside a race.
  static GameplayController* Instance() { return _instance.Get(); }

  /// Registers this race, replacing any earlier one.
  void Awake() override;
  /// The scene start: course set-up, tick subscription, banner, "Start Level" and the countdown.
  void Start() override;
  /// The movement test, once per frame after every racer has moved.
  void LateUpdate() override;
  void OnDestroy() override;

  /// Whether a racer of that name has a ranking record.
  bool HasRanking(const std::string& name) const;
  /// The ranking record of a racer, or nullptr.
  PlayerRecord* FindRanking(const std::string& name);
  /// Adds a racer's record at the end; a second record under the same name is refused with
  /// std::invalid_argument.
  void AddRanking(const std::string& name, const PlayerRecord& record);

  // --- Course and light phases (GameplayController_Phases.cpp) ---------------------------
  /// Places the current level's obstacles and moves the finish line.
  void InitMap();
  /// The start routine: lists and names the racers, counts down 5 s and opens the race.
  engine::Routine GameCore();
  /// The phase loop: board in, then green and red phases until the game-over step stops it.
  engine::Routine IEGameCore();
  engine::Routine IEReduceTimeRemainToStop();
  engine::Routine IEReduceTimeRemainToMove();
  /// Enters a green phase.
  void BossAllowMoving();
  /// Enters a red phase; the movement test starts 0.4 s later, once the head has turned.
  void BossDoNotAllowMoving();
  /// Red lights on exactly when not safe, green ones exactly when safe.
  void SetLight(bool isSafe);

  // --- Elimination (GameplayController_Elimination.cpp) ----------------------------------
  /// Kills every racer that moves while the doll looks; true when anybody died.
  bool CheckMovement();
  /// A pooled gunshot sound, at most one a second unless told to ignore the throttle.
  void SpawnSoundDead(bool ignorecanSpawnSoundDead);
  /// Plays the electric death sound from its start.
  void PlayElectricSound();
  /// Fires one of the two laser guns, chosen at random, at a world point.
  virtual void ShootToTranform(const glm::vec3& pos);
  /// A racer for the drones to look at: any but one both finished and dead.
  engine::Transform* GetRandomAlive();

  // --- Race clock (GameplayController_Clock.cpp) -----------------------------------------
  /// The three once-a-second counters: race clock, start countdown, continue countdown.
  void OnTick() override;
  /// Not supported: throws std::logic_error.
  void OnAddTime(int value) override;

  // --- Ranking and rewards (GameplayController_Ranking.cpp) ------------------------------
  /// Refreshes every racer's record, ends the race when it is over and fills the live board.
  void CheckAllFinish();
  /// The racer of that name, or the first racer when none has it (nullptr without racers).
  AdvancedWalkerController* GetWalkerByName(const std::string& Name);
  /// The ranking records in ranking order: distance, then running time, stably.
  std::vector<std::pair<std::string, PlayerRecord>> SortedRanking() const;
  /// The player's place in SortedRanking, from 1; 0 when the player has no record.
  int PlayerPlace() const;
  /// The finish: top three, experience and the gem bonus's place (FinishRank) by the player's place,
  /// the dance and the close-up, then the Ranking panel.
  void ShowRanking();
  /// The Ranking panel's button: interstitial, then the Win panel with level, bar and gems.
  void OnRankingClick();
  /// Gem bonus factor of FinishRank: 0.5, 0.3, 0.2 for places 1 to 3, otherwise 0.
  float GetRankReward() const;
  /// GemReward plus its place bonus truncated toward zero.
  int GemRewardOfRace() const;
  /// A flag picture drawn at random from flagSprites; empty when there is none.
  std::string GetRandomSprite();

  // --- Game over, continue and exits (GameplayController_GameOver.cpp) -------------------
  /// Every ending of the race: ranking when the player lives, else the continue offer or the loss.
  virtual void OnGameOver();
  /// 5 real seconds of slow-motion close-up, then the continue offer.
  engine::Routine DelayContinue();
  /// The continue button: a rewarded "continue" video.
  void OnBtnContinueClick();
  /// The continue video's reward: 10 more seconds and the race goes on.
  void DoContinue();
  /// The continue offer's "no thanks": the lose panel at once.
  void OnBtnNoThanksClick();
  /// Metres the player has come from the start line towards the finish, and the course's length.
  float MetresRun() const;
  float CourseMetres() const;
  /// Replay: the race scene again, nothing saved.
  void OnResetGame();
  /// Home, nothing saved.
  void onBtnMenuClick();
  /// Pays the gem reward, goes home and saves.
  void OnBtnCollectClick();
  /// A rewarded "x2Reward" video; its reward pays twice, opens the candy minigame and saves.
  void OnBtnx2Click();
  /// Pays `times` the gem reward, clamps the level to the catalogue, leaves for `scene` and saves:
  /// the collect button's action (once, home) and the double video's reward (twice, candy).
  void PayReward(int times, int scene);

  // --- State -----------------------------------------------------------------------------
  bool runsRace = false;  ///< runs the race flow; off for a bare controller holding shared state
  GAME_STATUS GameStatus = GAME_STATUS::wait2Play;
  bool IsBossAllowMoving = false;  ///< racers may move: green, and the first 0.4 s of red
  float TimeRemainToStop = 0.0f;   ///< seconds left in the current green phase
  float TimeRemainToMove = 0.0f;   ///< seconds left in the current red phase
  int32_t GameTime = 0;            ///< race clock, whole seconds
  int32_t WaitContinue = 0;        ///< continue countdown, whole seconds
  bool isShowedContinue = false;   ///< the continue offer for the current death was shown
  bool canSpawnSoundDead = true;   ///< the gunshot throttle is open
  int32_t RewardEXP = 0;           ///< experience awarded at the finish
  int32_t FinishRank = 0;          ///< the player's place, set by the ranking; sets the gem bonus
  MapData CurrentMap;              ///< the level being raced
  engine::Ref<engine::Transform> FinishTag;  ///< the finish reference the racers measure to
  std::vector<engine::Ref<AdvancedWalkerController>> listAWC;  ///< every racer of the race
  /// Racer name to ranking record, in the order the racers were named.
  std::vector<std::pair<std::string, PlayerRecord>> PlayerRanking;
  std::vector<std::string> flagSprites;  ///< flag pictures for the name tags
  DeathCounts deathsByCause;             ///< racers killed in this race, by cause
  std::vector<PhaseChange> phaseChanges;  ///< every turn of the lights so far, in order

  // --- Scene references ------------------------------------------------------------------
  engine::Ref<engine::MeshRenderer> Boss;  ///< the doll's body
  std::shared_ptr<engine::Material> Red;
  std::shared_ptr<engine::Material> Green;
  engine::Ref<engine::Transform> DollHead;
  std::vector<engine::Ref<engine::GameObject>> RedLights;
  std::vector<engine::Ref<engine::GameObject>> GreenLights;
  engine::Ref<engine::GameObject> AlertGreen;
  engine::Ref<engine::GameObject> AlertRed;
  engine::Ref<engine::GameObject> StartBorder;
  engine::Ref<engine::AudioSource> TurnHeadSound;
  engine::Ref<engine::AudioSource> AlowMovingSound;
  engine::Ref<engine::AudioSource> DeadElectricSound;  ///< played when a racer touches a deadly obstacle
  engine::Ref<engine::AudioSource> CountdownSound;     ///< a beep on each second of the start countdown
  engine::Ref<engine::AudioSource> GoSound;            ///< the barrier opens
  engine::Ref<engine::AudioSource> WinSound;           ///< the win panel comes up
  engine::Ref<engine::AudioSource> LevelUpSound;       ///< after the win jingle, when the race levelled up
  bool levelledUp = false;                             ///< this race's experience reached a new level
  const engine::Prefab* AWPSound = nullptr;            ///< the pooled gunshot-sound template
  std::vector<const engine::Prefab*> ListObstacle;     ///< obstacle templates, matched by name
  engine::Ref<engine::Transform> ObstacleContain;
  engine::Ref<engine::Transform> Finish;
  std::vector<engine::Ref<LaserBeamScript>> LaserGun;  ///< entries 0 and 1 fire
  engine::Ref<engine::Transform> CamTransform;
  engine::Ref<engine::Text> txtTimeCountDown;
  engine::Ref<::LeaderBoardController> LeaderBoardController;
  engine::Ref<engine::GameObject> Continue;
  engine::Ref<engine::GameObject> Win;
  engine::Ref<engine::GameObject> Gameover;
  engine::Ref<engine::GameObject> Ranking;
  engine::Ref<engine::Text> txtWaitContinue;
  engine::Ref<engine::Image> imgWaitContinue;
  engine::Ref<engine::Text> txtRank1;
  engine::Ref<engine::Text> txtRank2;
  engine::Ref<engine::Text> txtRank3;
  engine::Ref<engine::Text> txtCurrentLv;
  engine::Ref<engine::Text> txtNextLv;
  engine::Ref<engine::Text> txtGemWin;
  engine::Ref<engine::Image> imgProgressLv;
  engine::Ref<engine::GameObject> Eliminated;  ///< the caption over the player's death
  engine::Ref<engine::GameObject> LevelUp;     ///< the win panel's badge when the finish raised the level
  engine::Ref<::RewardGems> WinGems;           ///< the win panel's reward counting up and flying to the counter
  engine::Ref<engine::Text> txtLoseDistance;   ///< how far the player got: "45 m / 80 m"
  engine::Ref<engine::Text> txtLosePlace;      ///< and in which place: "12 / 40"
  float playerStartZ = 0.0f;                   ///< where the player's racer stood at the start

  std::string lastLevelEvent;  ///< "Level_<id>:win" or ":lose", the last level result reported

  static constexpr float kHeadTurnSeconds = 0.4f;  ///< red starts killing after this, scaled seconds
  static constexpr float kMoveThreshold = 0.1f;    ///< fastest a grounded racer may stand, units/s
  static constexpr float kPhaseMin = 1.5f;         ///< shortest phase, scaled seconds
  static constexpr float kPhaseMax = 4.0f;         ///< longest phase, scaled seconds
  static constexpr int32_t kStartCountdown = 5;    ///< seconds before the barrier opens
  static constexpr double kLevelUpDelay = 0.9;     ///< real seconds from the win jingle to the level-up
  static constexpr int32_t kContinueSeconds = 5;   ///< length of the continue offer
  static constexpr int32_t kContinueBonus = 10;    ///< seconds a continue adds to the clock
  static constexpr float kBoardShownX = 61.0f;  ///< the live board's anchored x while racing
  static constexpr float kBoardGoneX = 550.0f;  ///< and once slid away
  static constexpr int kHomeScene = 1;
  static constexpr int kRaceScene = 2;
  static constexpr int kCandyScene = 3;

private:
  engine::Routine IEDelayBossDoNotAllowMoving();
  void NotePhaseChange(bool green);
  engine::Routine IEDelay();
  void PlaceObstacle(const ObstacleData& data);
  void SlideBoard(const glm::vec2& to);
  void ReportLevel(const char* result);
  /// Fills the lose panel's distance and place.
  void ShowHowFar();
  void LeaveRace(int scene);
  bool PlayerIsDead() const;
  AdvancedWalkerController* PlayerWalker() const;
  void MoveCamera(const glm::vec3& position, const glm::vec3& euler, double seconds);
  /// Where a name stands in PlayerRanking, or -1.
  std::ptrdiff_t RankingIndexOf(const std::string& name) const;

  // Names to their place in PlayerRanking, so a crowd of a thousand names itself and is measured
  // every frame without a search through the list. It takes in what was appended since it last
  // looked, and starts over when the list shrank or an entry moved.
  mutable std::unordered_map<std::string, size_t> rankingIndex_;
  mutable size_t rankingIndexed_ = 0;

  static engine::Ref<GameplayController> _instance;
};
