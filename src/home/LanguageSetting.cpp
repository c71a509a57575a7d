/*
 * Connects the language buttons to the label dictionary and the preference store. At start the
 * saved name is turned back into a language and applied; a click applies the new language first
 * and stores it afterwards. Both paths go through Apply, which alone sets current_, and the check
 * marks are drawn from that field.
 */
#include "src/home/LanguageSetting.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "src/home/Language.h"
#include "src/home/LanguageFileError.h"

void LanguageSetting::Start() {
  if (const std::optional<Languages> saved = SavedLanguage()) Apply(*saved);
  ShowChecks();
}

void LanguageSetting::Open() {
  ShowChecks();
  if (auto* panel = goPanel.Get()) panel->SetActive(true);
}

void LanguageSetting::OnBtnCloseClick() {
  if (auto* panel = goPanel.Get()) panel->SetActive(false);
}

void LanguageSetting::ChooseLanguage(Languages language) {
  // A language that failed to load is not stored, so the earlier preference and the check marks
  // stay.
  if (!Apply(language)) return;
  ShowChecks();
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (!platform) return;
  platform->Prefs().SetString(kPrefKey, std::string(LanguageName(language)));
  platform->Prefs().Save();
}

std::optional<Languages> LanguageSetting::SavedLanguage() const {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (!platform || !platform->Prefs().HasKey(kPrefKey)) return std::nullopt;
  const std::string saved = platform->Prefs().GetString(kPrefKey);
  // The match is exact, including case: "en" is found, "EN" falls through to the warning.
  for (Languages language : {Languages::vn, Languages::en})
    if (saved == LanguageName(language)) return language;
  Logger().Warning("LanguageSetting: the saved language \"" + saved +
                   "\" is not one the game has; the labels keep their own texts");
  return std::nullopt;
}

bool LanguageSetting::Apply(Languages language) {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (!platform) {
    Logger().Error("LanguageSetting: no platform services to read the language files from");
    return false;
  }
  try {
    Language::ChangeLanguage(language, platform->Assets());
  } catch (const LanguageFileError& error) {
    Logger().Error(std::string("LanguageSetting: the language could not be changed: ") + error.what());
    return false;
  }
  // Set only after the labels have changed, so after a failure it still names the language they
  // show.
  current_ = language;
  return true;
}

void LanguageSetting::ShowChecks() {
  // An empty current_ equals neither language, so both marks are off until one is applied.
  if (auto* check = goCheckVn.Get()) check->SetActive(current_ == Languages::vn);
  if (auto* check = goCheckEn.Get()) check->SetActive(current_ == Languages::en);
}
