#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class FortuneWheelManager;
class HomeController;

/// The home screen's daily spin of the fortune wheel: once a calendar day of the device's clock
/// the spin button shows; a spin draws its sector at once and pays that sector's gems into the
/// save at once, so leaving during the four-second turn loses nothing. When the wheel stops the
/// panel shows the prize and the gem balance is redrawn. The day of the last spin is kept in the
/// preference store under "DAILY_SPIN_DAY", counted in days of local time since 2000-01-01.
class DailySpin : public engine::MonoBehaviour {
public:
  void Start() override;
  void OnDestroy() override;

  /// The spin button: spins if today has no spin yet.
  void OnBtnSpinClick();
  /// Closes the wheel's panel once the wheel has stopped.
  void OnBtnCloseClick();
  /// Spins for a given day; false when that day already had its spin or the wheel is turning.
  bool Spin(int today);
  /// Whether a day may still spin: it comes after the day of the last spin. A last day more than
  /// one day ahead of the clock (the clock was put back, or the store is damaged) is logged and
  /// does not lock the wheel.
  bool CanSpin(int today) const;

  /// Today, by the device's local clock, in days since 2000-01-01.
  static int Today();
  /// The day of a time stamp of the time helpers (seconds since 2000-01-01, local time).
  static int DayOf(double timeStamp);

  engine::Ref<FortuneWheelManager> Wheel;    ///< the wheel that turns
  std::vector<int> Prizes;                   ///< gems paid by each sector, in sector order
  engine::Ref<engine::GameObject> goBtnSpin;  ///< the home screen's spin button
  engine::Ref<engine::GameObject> goPanel;    ///< the wheel's panel
  engine::Ref<engine::GameObject> goBtnClose; ///< closes the panel; shown once the wheel stops
  engine::Ref<engine::Text> txtPrize;         ///< the gems won, once the wheel stops
  engine::Ref<::HomeController> HomeController;  ///< redraws the gem balance

  /// The preference key of the last spin's day.
  static constexpr const char* kPrefKey = "DAILY_SPIN_DAY";

private:
  void OnWheelStopped(int result);
  int PrizeOf(int sector) const;
  void ShowSpinButton(bool canSpin);

  int listener_ = 0;
  int prize_ = 0;
};
