#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The candy minigame's screen. At scene start it places the candy shape drawn at the last race
/// start; the play button starts the carving and shows the touch area and the countdown; the
/// touch area's press and release drive the needle. The win panel collects 100 gems or, after a
/// rewarded video, 200; the lose panel, shown 1.5 real seconds after the crack, retries after a
/// rewarded video or goes home. Gems go to the progress record in memory; the next screen saves.
class UIGameCandyController : public engine::MonoBehaviour {
public:
  /// The screen of the running candy scene, or nullptr.
  static UIGameCandyController* Instance() { return _instance.Get(); }

  void Awake() override;
  void Start() override;

  void OnBtnPlayClick();
  void OnPonterDown();
  void OnPonterUp();
  void OnBtnGORetryClick();
  void OnBtnHomeClick();
  void OnBtnCollectClick();
  void OnBtnCollectx2Click();

  void SetTextTimer(const std::string& text);
  void SetActiveCrackNail(bool value);
  /// The hold has lasted long (level 1, then 2 nearer the crack): the warning shows and sounds.
  void ShowHoldWarning(int level);
  void OnGameWin();
  void OnGameOver();

  engine::Ref<engine::GameObject> UITap;
  engine::Ref<engine::GameObject> BtnPlay;
  engine::Ref<engine::GameObject> goGameWin;
  engine::Ref<engine::GameObject> goGameOver;
  std::vector<const engine::Prefab*> ListCandy;  ///< candy templates by shape 0..3 (owned by the registry)
  engine::Ref<engine::Text> txtCurrentLv;
  engine::Ref<engine::Text> txtNextLv;
  engine::Ref<engine::Text> txtGemWin;
  engine::Ref<engine::Text> txtTimer;  ///< its parent is the timer box
  engine::Ref<engine::Image> imgProgressLv;
  engine::Ref<engine::GameObject> movingNail;
  engine::Ref<engine::GameObject> crackCandy;
  engine::Ref<engine::GameObject> goHoldToCarve;  ///< the rule, shown from play until the first hold
  engine::Ref<engine::GameObject> goHoldWarning;  ///< shown from the first warning until the finger lifts
  engine::Ref<engine::Transform> tfHoldWarningSign;  ///< grows at the second warning
  engine::Ref<engine::AudioSource> CarveSound;    ///< loops while the needle moves
  engine::Ref<engine::AudioSource> WarningSound;  ///< each hold warning
  engine::Ref<engine::AudioSource> CrackSound;    ///< the candy cracks
  engine::Ref<engine::AudioSource> WinSound;      ///< the win panel comes up

  /// The candy placed at scene start, or empty.
  engine::Ref<engine::GameObject> candy;

  static constexpr int kGemWin = 100;
  static constexpr int kGemWinDouble = 200;
  static constexpr double kGameOverDelay = 1.5;  ///< real seconds from the crack to the lose panel
  static constexpr double kProgressSeconds = 1.0;
  static constexpr float kProgressWidth = 540.0f;  ///< canvas units at 10 experience
  static constexpr float kProgressHeight = 61.0f;  ///< canvas units
  static constexpr float kHundredthsScale = 0.6f;  ///< the timer's hundredths beside its seconds
  static constexpr float kSecondWarningScale = 1.3f;

private:
  void PlaceCandy();
  void SetTimerBoxShown(bool shown);
  void ShowProgress();
  /// Loads a scene later from a video's reward, unless this screen is already gone.
  std::function<void()> LoadSceneLater(int buildIndex, int gems);
  engine::Routine IEShowGameOver();

  static engine::Ref<UIGameCandyController> _instance;
};
