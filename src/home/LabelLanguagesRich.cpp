/*
 * Puts a key's trimmed text on a rich-text label; the base class's registration lets a change of
 * language reach it through SetText.
 */
#include "src/home/LabelLanguagesRich.h"

#include "engine/core/GameObject.h"
#include "src/home/Language.h"
#include "src/home/WhiteSpace.h"

void LabelLanguagesRich::Awake() {
  current_labelRich = GetComponent<engine::RichText>();
  LabelLanguages::Awake();
}

void LabelLanguagesRich::SetText() {
  engine::RichText* label = current_labelRich.Get();
  if (!label) {
    LogMissingLabel();
    return;
  }
  label->text = WhiteSpace::Trim(Language::GetKey(KEY));
}
