/*
 * Advances the race by one second per OnTick call, with the branch picked by GameStatus: the race
 * clock while playing, the start countdown before that, and the offer to continue after the
 * player's elimination. When the race clock runs out, the racers still on the course are killed
 * and OnGameOver takes over.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/tools/SmartPool.h"
#include "src/tools/ToolHelper.h"

namespace {

void SetText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void GameplayController::OnTick() {
  if (GameStatus == GAME_STATUS::playing) {
    GameTime -= 1;
    SetText(txtTimeCountDown.Get(), ToolHelper::GetTextTime(std::max(GameTime, 0), true));
    // The deaths come before OnGameOver, which reads the player's state to choose its outcome. One
    // sound is spawned here however many racers die.
    if (GameTime == 0) {
      const std::vector<engine::Ref<AdvancedWalkerController>> racers = listAWC;
      for (const auto& ref : racers) {
        AdvancedWalkerController* w = ref.Get();
        if (!w || w->IsFinish || w->currentControllerState == ControllerState::Death) continue;
        w->OnDeath();
        ++deathsByCause.timeout;
      }
      if (AWPSound)
        if (auto* pool = Oxwelle::Tools::SmartPool::Instance(GetEngine())) pool->Spawn(AWPSound, &transform());
      OnGameOver();
    }
    CheckAllFinish();
  }
  if (GameStatus == GAME_STATUS::wait2Play) {
    // GameCore's own wait starts the race, not this counter; the clamp holds the label at 0 if the
    // ticks get there first.
    GameTime = std::max(GameTime - 1, 0);
    SetText(txtTimeCountDown.Get(), std::to_string(GameTime));
    if (GameTime > 0)
      if (auto* beep = CountdownSound.Get()) beep->Play();
  }
  if (GameStatus == GAME_STATUS::waitContinue) {
    WaitContinue -= 1;
    if (auto* fill = imgWaitContinue.Get())
      fill->fillAmount = static_cast<float>(WaitContinue) / static_cast<float>(kContinueSeconds);
    // Zero stays on show for one tick: from 1, the next tick shows 0 and the one after ends the
    // offer.
    if (WaitContinue < 0) {
      WaitContinue = 0;
      OnGameOver();
    }
    SetText(txtWaitContinue.Get(), std::to_string(WaitContinue));
  }
}

void GameplayController::OnAddTime(int) { throw std::logic_error("GameplayController::OnAddTime: not implemented"); }
