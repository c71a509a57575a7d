/*
 * Runs one wheel spin a day and books its prize before the wheel has stopped. Spin asks CanSpin,
 * lets the wheel draw a sector, adds that sector's gems to the progress record, saves it and then
 * stores the day, which later calls of CanSpin compare with. The wheel's Complete event leads to
 * OnWheelStopped, which only displays what was already paid; prize_ carries the amount from one to
 * the other.
 */
#include "src/home/DailySpin.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "src/home/FortuneWheelManager.h"
#include "src/home/HomeController.h"
#include "src/state/DataController.h"
#include "src/tools/ToolHelper.h"

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

void DailySpin::Start() {
  if (auto* wheel = Wheel.Get()) {
    engine::Ref<DailySpin> self(this);
    // The listener holds a Ref instead of this, so a stop reported after the component is gone
    // does nothing. OnDestroy takes the listener off by the id kept here.
    listener_ = wheel->Complete.AddListener([self](int result) {
      if (auto* spin = self.Get()) spin->OnWheelStopped(result);
    });
  }
  ShowSpinButton(CanSpin(Today()));
}

void DailySpin::OnDestroy() {
  if (auto* wheel = Wheel.Get()) wheel->Complete.RemoveListener(listener_);
}

int DailySpin::Today() { return DayOf(ToolHelper::ConvertToUnixTimeNow()); }

// Rounding down puts 86399 s in day 0 and 86400 s in day 1, and a stamp of -1 in day -1, where a
// plain cast would give day 0.
int DailySpin::DayOf(double timeStamp) { return static_cast<int>(std::floor(timeStamp / kSecondsPerDay)); }

bool DailySpin::CanSpin(int today) const {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (!platform || !platform->Prefs().HasKey(kPrefKey)) return true;
  const int last = platform->Prefs().GetInt(kPrefKey, -1);
  if (last > today + 1) {
    Logger().Warning("DailySpin: the last spin's day " + std::to_string(last) + " lies ahead of today (" +
                     std::to_string(today) + "); the wheel may spin");
    return true;
  }
  // With today at 9000, a stored 8999 may spin, while 9000 and 9001 may not; 9002 was already let
  // through above.
  return today > last;
}

void DailySpin::OnBtnSpinClick() { Spin(Today()); }

bool DailySpin::Spin(int today) {
  FortuneWheelManager* wheel = Wheel.Get();
  DataController* data = DataController::Instance();
  if (!wheel || !data) {
    Logger().Error("DailySpin: no wheel or no progress record; nothing spun");
    return false;
  }
  if (wheel->_isStarted || !CanSpin(today)) return false;
  if (auto* panel = goPanel.Get()) panel->SetActive(true);
  if (auto* close = goBtnClose.Get()) close->SetActive(false);
  if (auto* label = txtPrize.Get()) label->text.clear();
  // Must run before the prize is looked up, because TurnWheel sets Result.
  wheel->TurnWheel();
  // The winner is drawn at once: pay it now, so the gems are the player's whatever happens next.
  prize_ = PrizeOf(wheel->Result);
  data->gameData.Gem += prize_;
  try {
    data->SaveData();
  } catch (const std::exception& error) {
    Logger().Error(std::string("DailySpin: the prize could not be saved: ") + error.what());
  }
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>()) {
    platform->Prefs().SetInt(kPrefKey, today);
    platform->Prefs().Save();
  }
  ShowSpinButton(false);
  return true;
}

void DailySpin::OnBtnCloseClick() {
  if (const auto* wheel = Wheel.Get(); wheel && wheel->_isStarted) return;
  if (auto* panel = goPanel.Get()) panel->SetActive(false);
}

void DailySpin::OnWheelStopped(int /*result*/) {
  if (auto* label = txtPrize.Get()) label->text = "+" + std::to_string(prize_);
  if (auto* close = goBtnClose.Get()) close->SetActive(true);
  if (auto* home = HomeController.Get()) home->SetTextGem();
}

int DailySpin::PrizeOf(int sector) const {
  if (sector < 0 || sector >= static_cast<int>(Prizes.size())) {
    Logger().Warning("DailySpin: sector " + std::to_string(sector) + " has no prize; it pays nothing");
    return 0;
  }
  return Prizes[static_cast<size_t>(sector)];
}

void DailySpin::ShowSpinButton(bool canSpin) {
  if (auto* button = goBtnSpin.Get()) button->SetActive(canSpin);
}
