/*
 * Helpers for showing currency and colours: labels that count to a new amount, number formatting,
 * an icon that pulses and flies to a target, and colour lookup. The count is a coroutine that
 * updates its label once a frame through CountOn. The flight is a chain of tweens in which each
 * stage starts the next on completion, from MoveToPosition to Settle to Fly. Both hold their
 * object through a Ref and look it up again at every step, so they end quietly if it is destroyed
 * meanwhile.
 */
#include "src/home/Common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "src/tools/ToolHelper.h"

namespace {

using engine::Ref;
using engine::Transform;

// The fly: a swell and shrink beside a 0.6 s move, then the callback and the object off.
void Fly(const Ref<Transform>& ref, const glm::vec3& targetPos, const std::function<void()>& callback) {
  Transform* t = ref.Get();
  if (!t) return;
  // Growing and shrinking take 0.3 s each, so the icon is back at scale 1 as the 0.6 s move ends.
  engine::TweenScale(*t, glm::vec3(2.0f, 2.0f, 0.0f), 0.3).SetEase(engine::Ease::Linear).OnComplete([ref] {
    if (Transform* s = ref.Get()) engine::TweenScale(*s, glm::vec3(1.0f, 1.0f, 0.0f), 0.3);
  });
  engine::TweenMove(*t, targetPos, 0.6).SetEase(engine::Ease::Linear).OnComplete([ref, callback] {
    // The callback runs while the object is still active. The Ref is looked up again afterwards
    // because the callback may have destroyed the object.
    if (callback) callback();
    if (Transform* s = ref.Get()) s->gameObject().SetActive(false);
  });
}

// The second pulse, down to 1.2, then the fly.
void Settle(const Ref<Transform>& ref, const glm::vec3& targetPos, const std::function<void()>& callback) {
  Transform* t = ref.Get();
  if (!t) return;
  engine::TweenScale(*t, glm::vec3(1.2f, 1.2f, 0.0f), 0.2)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref, targetPos, callback] { Fly(ref, targetPos, callback); });
}

}  // namespace

engine::Routine Common::CurrencyChange(engine::Text& textToDisplay, double orgNum, double desNum,
                                       double timePlay, bool /*DisplayZero*/) {
  // Both overloads convert the label to its common text base, so one coroutine serves plain and
  // rich text. The Ref is passed by value and so lives in the coroutine itself.
  return CountOn(Ref<engine::TextGraphic>(&textToDisplay), orgNum, desNum, timePlay);
}

engine::Routine Common::CurrencyChange(engine::RichText& textToDisplay, double orgNum, double desNum,
                                       double timePlay, bool /*DisplayZero*/) {
  return CountOn(Ref<engine::TextGraphic>(&textToDisplay), orgNum, desNum, timePlay);
}

engine::Routine Common::CountOn(Ref<engine::TextGraphic> label, double orgNum, double desNum,
                                double timePlay) {
  double elapsed = 0.0;
  while (engine::TextGraphic* text = label.Get()) {
    // The frame's time is added before the first text is set, so the count is already under way in
    // its first frame. Counting from 100 to 200 over 1 s shows 125 once 0.25 s have passed.
    elapsed += text->GetEngine().Time().deltaTime;
    // A duration of zero or less goes straight to the target, which also avoids dividing by zero.
    const double t = timePlay > 0.0 ? std::min(elapsed / timePlay, 1.0) : 1.0;
    const double value = orgNum + (desNum - orgNum) * t;
    // The count ends once it reaches the target, at once when it starts there. At the end it shows
    // the target itself, not orgNum + (desNum - orgNum), which can miss it by a rounding and would
    // then count for ever.
    if (t >= 1.0 || value == desNum) {
      text->text = GeneralNumber(desNum);
      co_return;
    }
    // Steps on the way are cut to whole numbers towards zero, so 2.5 shows as 2; only the final
    // target keeps its fraction.
    text->text = GeneralNumber(std::trunc(value));
    co_await engine::NextFrame{};
  }
}

std::string Common::GeneralNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";  // never "-0"
  char buffer[64];
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3". Values from 1e15 up
  // switch to an exponent, written "1E+15" after the replacement below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::string Common::GetFriendlyShortNumber(double inputNumber) {
  if (!std::isfinite(inputNumber)) return "";
  // The range is picked from the unrounded number: 1500 is formatted as 1.5 with "K", and 999999
  // as 999.999, still with "K". Negative numbers fall into this first branch whatever their size
  // and get no suffix.
  if (inputNumber < 1e3) return ToolHelper::FormatFloat(inputNumber);
  if (inputNumber < 1e6) return ToolHelper::FormatFloat(inputNumber / 1e3) + "K";
  if (inputNumber < 1e9) return ToolHelper::FormatFloat(inputNumber / 1e6) + "M";
  return ToolHelper::FormatFloat(inputNumber / 1e9) + "B";
}

void Common::MoveToPosition(Transform& trans, const glm::vec3& targetPos, float /*time*/,
                            std::function<void()> callback) {
  // The stages last 0.2, 0.2 and 0.6 s, so the callback comes about one second after the call,
  // whatever time is passed. It is handed along the chain and runs only when the move completes.
  const Ref<Transform> ref(trans);
  engine::TweenScale(trans, glm::vec3(1.5f, 1.5f, 0.0f), 0.2)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref, targetPos, callback = std::move(callback)] { Settle(ref, targetPos, callback); });
}

glm::vec4 Common::GetColerByIndex(int index, const std::vector<std::string>& lsStringColor) {
  // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
  // index. A list of three colours accepts 0 to 2.
  if (index < 0 || static_cast<size_t>(index) >= lsStringColor.size())
    throw std::out_of_range("GetColerByIndex: index " + std::to_string(index) + " is outside a list of " +
                            std::to_string(lsStringColor.size()) + " colours");
  glm::vec4 color(0.0f);
  const std::string& text = lsStringColor[static_cast<size_t>(index)];
  // Text that does not parse throws with the text quoted, so the transparent black set above is
  // never returned in its place.
  if (!engine::ColorUtility::TryParseHtmlString(text, color))
    throw std::invalid_argument("GetColerByIndex: \"" + text + "\" is not an HTML colour");
  return color;
}
