#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChangeModelController;
class DataController;
class GrayAllImage;

/// The home screen (scene 1): the player's level, experience bar and gems over a 3D view of the
/// current character, and the character panel, where the player browses the fourteen characters,
/// buys one with gems, or tries the one on offer for the next race after a rewarded video. Play
/// saves the progress and opens the race.
///
/// The screen has two layers: the main one (goUI) and the character panel (goUISelectChar); opening
/// and closing the panel switches them and moves the showcase camera closer or back. Every change
/// of the character shown in the panel re-checks the panel's buttons: browsing onto an owned
/// character selects it at once, an unowned one shows the price, greyed and unclickable while the
/// gems fall short. A free trial lasts until the home screen starts again.
class HomeController : public engine::MonoBehaviour {
public:
  void Start() override;

  /// Shows the gems, the two level numbers and the experience bar.
  void SetUpUI();
  /// Shows the gem balance with a pulse of its icon and label.
  void SetTextGem();
  /// Shows a character in the showcase with its normal look.
  void InitCharacter(int index);
  /// A short pulse of an icon: scale 1 to 1.2 and back, 0.05 s each way.
  void ForceUpdateIcon(engine::GameObject& goIcon);
  /// Sets each label's text with the same pulse, first stopping the label's running pulse.
  void ForceUpdateText(const std::string& text, const std::vector<engine::Ref<engine::Text>>& txt);

  void OnBtnSelectCharClick();
  void OnBtnSelectCharQuitClick();
  void OnBtnNextClick();
  void OnBtnBackClick();
  void OnBtnCostClick();
  void OnBtnTryForFreeClick();
  void OnBtnTap2PlayClick();
  /// Opens the settings panel (goSetting).
  void OnBtnSettingClick();

  /// The rewarded-video placement of the free trial.
  static constexpr const char* kFreeCharacterAds = "FreeCharacterAds";
  /// Experience points that fill the bar, and the bar's full size in canvas units.
  static constexpr float kExpPerBar = 10.0f;
  static constexpr float kBarWidth = 540.0f;
  static constexpr float kBarHeight = 61.0f;
  /// The icon and label pulse: peak scale and seconds each way.
  static constexpr float kPulseScale = 1.2f;
  static constexpr double kPulseSeconds = 0.05;
  /// Showcase camera poses (local position in metres, local angles in degrees) and move time, seconds.
  static constexpr glm::vec3 kHomeCameraPosition{0.0f, 0.0f, -4.93f};
  static constexpr glm::vec3 kHomeCameraAngles{-5.42f, 0.0f, 0.0f};
  static constexpr glm::vec3 kPanelCameraPosition{0.13f, -1.0f, -3.25f};
  static constexpr glm::vec3 kPanelCameraAngles{-1.07f, 0.01f, 0.0f};
  static constexpr double kCameraMoveSeconds = 0.3;

  engine::Ref<engine::GameObject> goUI;                        ///< the main layer
  engine::Ref<engine::GameObject> goUISelectChar;              ///< the character panel
  engine::Ref<engine::Transform> tfCharCamera;                 ///< the showcase camera
  engine::Ref<engine::GameObject> goBtnCost;                   ///< the buy button
  engine::Ref<engine::Button> btnCost;                         ///< its clickable part
  engine::Ref<engine::Text> txtCost;                           ///< its price
  engine::Ref<::GrayAllImage> GrayAllImage;                    ///< greys the buy button
  engine::Ref<engine::GameObject> goBtnBack;                   ///< browse back
  engine::Ref<engine::GameObject> goBtnNext;                   ///< browse on
  engine::Ref<::ChangeModelController> ChangeModelController;  ///< the showcase's models
  int UICurrentSelectUI = 0;                                   ///< roster index shown in the panel
  engine::Ref<engine::Text> txtGem;                            ///< gem balance
  engine::Ref<engine::GameObject> goGemIcon;                   ///< pulses when the balance is shown
  engine::Ref<engine::Text> txtLevelCurrent;                   ///< the player's level
  engine::Ref<engine::Text> txtLevelNext;                      ///< the level after it
  engine::Ref<engine::Image> imgProgressBar;                   ///< experience bar; its width is the progress
  engine::Ref<engine::GameObject> CharAdsNotification;         ///< badge while a character is on offer
  engine::Ref<engine::GameObject> BtnAdsChar;                  ///< the try-for-free button
  engine::Ref<engine::GameObject> goSetting;                   ///< the settings panel
  std::vector<std::string> CharacterNames;                     ///< the roster's names, by index
  engine::Ref<engine::Text> txtCharName;                       ///< the shown character's name
  engine::Ref<engine::GameObject> goCharSelected;              ///< the shown character is the player's
  engine::Ref<engine::GameObject> goCharLocked;                ///< the shown character is not owned yet
  engine::Ref<engine::GameObject> goNotEnoughGems;             ///< why the buy button cannot be pressed

private:
  void CheckSelectCharButton();
  void ShowBrowseButtons();
  void ShowPrice(DataController& data);
  /// Moves the shown index one step and shows that character.
  void Browse(int step);
  /// The trial video has paid out: lend the shown character for the next race.
  void OnFreeCharacterEarned();
  void ShowCharacter(int index, bool isUnlock);
  void ShowOfferBadge();
  void MoveCamera(const glm::vec3& position, const glm::vec3& angles);
  /// Saves the progress; a failed write is logged and play goes on with the record in memory.
  void SaveProgress(DataController& data);
  /// The data owner, or nullptr with an error logged.
  DataController* Data() const;
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool value);
};
