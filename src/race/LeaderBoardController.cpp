/*
 * Writes racers into the rows of the leader board and slides the whole board to a position,
 * reporting back when the slide is done.
 */
#include "src/race/LeaderBoardController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

void LeaderBoardController::SetTextRank(int number, const std::string& Name, bool isplayer, bool isDeath) {
  // Rows count from 0; a number outside the board is ignored.
  if (number < 0 || number >= kRows) return;
  if (auto* label = txtRank[static_cast<size_t>(number)].Get()) {
    label->text = Name;
    // Colour and style are set afresh on every call, because a row may have shown a dead racer
    // before. Death overrides the colour of first place.
    label->color = number == 0 ? colorNo1 : glm::vec4(1.0f);
    label->fontStyle = engine::FontStyle::Normal;
    if (isDeath) {
      label->color = colorDeath;
      label->fontStyle = engine::FontStyle::Strikethrough;
    }
  }
  if (auto* marker = showPlayer[static_cast<size_t>(number)].Get()) marker->SetActive(isplayer);
}

void LeaderBoardController::SlideTo(const glm::vec2& to, double seconds, std::function<void()> done) {
  auto* rect = GetComponent<engine::RectTransform>();
  // Without a RectTransform nothing moves and done is not called, so a caller cannot rely on it.
  if (!rect) return;
  auto tween = engine::TweenAnchorPos(*rect, to, seconds);
  if (done) tween.OnComplete(std::move(done));
}
