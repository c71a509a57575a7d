#include "src/home/LabelLanguages.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "src/home/Language.h"
#include "src/home/WhiteSpace.h"

void LabelLanguages::Awake() {
  current_label = GetComponent<engine::Text>();
  // The first label to wake reads the language files; when one is missing this fails, so does
  // every label after it, and none of them is re-labelled by a change of language.
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>())
    Language::Initialize(platform->Assets());
  Language::AddLableLanguage(this);
}

void LabelLanguages::Start() { SetText(); }

void LabelLanguages::OnDestroy() { Language::RemoveLaleLanguage(this); }

void LabelLanguages::SetText() {
  engine::Text* label = current_label.Get();
  if (!label) {
    LogMissingLabel();
    return;
  }
  label->text = WhiteSpace::Trim(Language::GetKey(KEY));
}

void LabelLanguages::LogMissingLabel() const { Logger().Error("Null " + gameObject().name()); }
