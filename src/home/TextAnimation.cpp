#include "src/home/TextAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// One cycle of the dots; the blank is shown at both ends, so it holds for two steps at each turn.
constexpr const char* kSuffixes[] = {"   ", ".  ", ".. ", "...", ".. ", ".  ", "   "};

}  // namespace

void TextAnimation::OnEnable() { OnShow(); }

void TextAnimation::Start() {
  if (OnShowAtStart) OnShow();
}

void TextAnimation::OnShow() {
  StopAllCoroutines();
  StartCoroutine(IEDots());
}

void TextAnimation::OnHide() {
  if (!txt) txt = GetComponent<engine::RichText>();
  if (engine::RichText* label = txt.Get()) label->text.clear();
  StopAllCoroutines();
}

void TextAnimation::SetText(const std::string& text) {
  ShowText = text;
  OnShow();
}

engine::Routine TextAnimation::IEDots() {
  txt = GetComponent<engine::RichText>();
  if (!txt) {
    Logger().Error("TextAnimation: no rich-text label on " + gameObject().name());
    co_return;
  }
  for (;;) {
    for (const char* suffix : kSuffixes) {
      engine::RichText* label = txt.Get();
      if (!label) co_return;
      label->text = ShowText + suffix;
      co_await engine::WaitSeconds{Time};
    }
  }
}
