#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/home/Languages.h"

/// The home screen's settings panel: the player picks the language of the labels. The choice is
/// kept in the preference store under "LANGUAGE" ("vn" or "en") and applied when the home screen
/// starts, so every later screen shows its labels in it. Until the player chooses, the labels
/// show their own texts.
class LanguageSetting : public engine::MonoBehaviour {
public:
  /// Applies the saved language and marks it on the panel.
  void Start() override;

  /// Opens and closes the panel.
  void Open();
  void OnBtnCloseClick();
  void OnBtnVietnameseClick() { ChooseLanguage(Languages::vn); }
  void OnBtnEnglishClick() { ChooseLanguage(Languages::en); }
  /// Re-labels every label in the language and saves the choice. A language file that cannot be
  /// read is logged and changes nothing.
  void ChooseLanguage(Languages language);
  /// The saved language; none when the player never chose or the stored value is not a language
  /// (which is logged).
  std::optional<Languages> SavedLanguage() const;
  /// The language the labels show; none while they show their own texts.
  std::optional<Languages> Current() const { return current_; }

  engine::Ref<engine::GameObject> goPanel;       ///< the settings panel
  engine::Ref<engine::GameObject> goCheckVn;     ///< marks Vietnamese as chosen
  engine::Ref<engine::GameObject> goCheckEn;     ///< marks English as chosen

  /// The preference key of the choice.
  static constexpr const char* kPrefKey = "LANGUAGE";

private:
  /// Loads a language into the labels; false, with the reason logged, when its file fails.
  bool Apply(Languages language);
  void ShowChecks();

  std::optional<Languages> current_;
};
