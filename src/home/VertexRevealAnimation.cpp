/*
 * Fades a label's text in by rewriting the vertex alphas of its first mesh. Starting launches a
 * coroutine that hides the visible characters and then calls FadeStep once per wait until it
 * reports completion. The coroutine holds the range's two ends and passes them to FadeStep, so a
 * restart begins with a fresh range. Completing and stopping both raise OnCompleteAnimationFadeIn;
 * a restart drops the running fade without raising it.
 */
#include "src/home/VertexRevealAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// One past the last visible character: the range start must reach it for the text to be whole.
// Characters after it (trailing blanks, lines cut off) never become opaque, so counting them would
// keep the fade-in from ever completing.
int RevealEnd(const engine::TextInfo& info) {
  // Searches from the back, so "Hi" followed by two blanks gives 2.
  for (int i = static_cast<int>(info.characterInfo.size()) - 1; i >= 0; --i)
    if (info.characterInfo[static_cast<size_t>(i)].isVisible) return i + 1;
  return 0;
}

}  // namespace

void VertexRevealAnimation::Awake() { m_TextComponent = GetComponent<engine::RichText>(); }

void VertexRevealAnimation::StartAnimateVertexFadeInColors() {
  // The coroutine uses the label unchecked until its first wait, so a missing label has to be
  // caught here.
  if (!m_TextComponent) {
    Logger().Error("VertexRevealAnimation: no rich-text label on " + gameObject().name());
    return;
  }
  // Two fades running at once would both raise the same alphas, so the old one ends first.
  StopAllCoroutines();
  StartCoroutine(AnimateVertexColors());
}

void VertexRevealAnimation::StopAnimateVertexFadeInColors() {
  StopAllCoroutines();
  if (engine::RichText* label = m_TextComponent.Get()) {
    engine::TextInfo& info = label->textInfo();
    if (!info.meshInfo.empty()) {
      engine::TextMeshInfo& mesh = info.meshInfo.front();
      for (const auto& c : info.characterInfo) SetCharacterAlpha(mesh, c.vertexIndex, 255);
    }
    label->UpdateVertexData();
  }
  OnCompleteAnimationFadeIn.Invoke();
}

void VertexRevealAnimation::SetCharacterAlpha(engine::TextMeshInfo& mesh, int vertexIndex, uint8_t alpha) {
  // The bounds test lets callers pass the index of a character that has no vertices in this mesh.
  for (int v = vertexIndex; v < vertexIndex + 4; ++v)
    if (v >= 0 && static_cast<size_t>(v) < mesh.colors32.size())
      mesh.colors32[static_cast<size_t>(v)].a = alpha;
}

engine::Routine VertexRevealAnimation::AnimateVertexColors() {
  engine::RichText* label = m_TextComponent.Get();
  label->ForceMeshUpdate();
  engine::TextInfo& info = label->textInfo();
  if (!info.meshInfo.empty())
    for (const auto& c : info.characterInfo)
      if (c.isVisible) SetCharacterAlpha(info.meshInfo.front(), c.vertexIndex, 0);
  label->UpdateVertexData();

  int currentCharacter = 0;
  int startingCharacterRange = 0;
  for (;;) {
    // The label is fetched again after each wait, because it may have gone while the coroutine was
    // suspended.
    label = m_TextComponent.Get();
    if (!label) co_return;
    if (FadeStep(*label, startingCharacterRange, currentCharacter)) {
      label->UpdateVertexData();
      label->ForceMeshUpdate();
      OnCompleteAnimationFadeIn.Invoke();
      co_return;
    }
    label->UpdateVertexData();
    // The range's far end stops at the last character; later steps only finish the fades already
    // begun.
    if (currentCharacter + 1 < label->textInfo().characterCount) ++currentCharacter;
    co_await engine::WaitSeconds{0.25 - 0.01 * FadeSpeed};
  }
}

bool VertexRevealAnimation::FadeStep(engine::RichText& label, int& startingCharacterRange,
                                     int currentCharacter) const {
  engine::TextInfo& info = label.textInfo();
  if (info.meshInfo.empty()) return false;
  engine::TextMeshInfo& mesh = info.meshInfo.front();
  const int end = RevealEnd(info);
  // The default spread of 10 gives steps of 25, so a character is opaque on its 11th step (10 x 25
  // = 250, then capped at 255). The minimum of 1 keeps a spread above 255 from giving a step of 0.
  const int step = RolloverCharacterSpread > 0 ? std::max(1, 255 / RolloverCharacterSpread) : 1;
  const int last = std::min(currentCharacter, static_cast<int>(info.characterInfo.size()) - 1);
  for (int i = startingCharacterRange; i <= last; ++i) {
    const engine::TextCharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
    const size_t first = static_cast<size_t>(c.vertexIndex);
    if (!c.isVisible || c.vertexIndex < 0 || first + 4 > mesh.colors32.size()) continue;
    const auto alpha = static_cast<uint8_t>(std::min(255, mesh.colors32[first].a + step));
    SetCharacterAlpha(mesh, c.vertexIndex, alpha);
    for (size_t v = first; v < first + 4; ++v)
      mesh.colors32[v] = engine::Color32::FromColor(mesh.colors32[v].ToColor() * ColorTintFadeIn);
    // An opaque character still in the range counts again on the next step, which makes up for
    // skipped blanks. With "a b", end is 3: 'a' moves the start to 1, 'b' to 2, and 'b' once more
    // to 3.
    if (alpha == 255 && ++startingCharacterRange == end) return true;
  }
  return false;
}
