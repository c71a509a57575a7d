#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "src/race/ITimer.h"

/// The tick service: a persistent component of the boot scene that calls its subscribers once per
/// second of real time and keeps a running time stamp.
///
/// The tick routine starts when the boot scene starts and runs for the whole process. Its first
/// pass runs at once; each pass adds one second to the time stamp, drops subscribers that have
/// been destroyed and calls OnTick on the rest in subscription order, then waits one second of
/// real time (the game's time scale does not stretch it). While the app is in the background no
/// frames run; on return the pending wait is over at once and a single tick follows, so paused
/// time is not caught up.
class GlobalTimer : public engine::MonoBehaviour {
public:
  /// The registered service, or nullptr before the boot scene has made one.
  static GlobalTimer* Instance() { return _instance.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  /// Adds a subscriber at the end, unless it is already subscribed.
  void SubcribeITimer(ITimer* it);
  /// Removes a subscriber if it is subscribed.
  void UnSubcribeITimer(ITimer* it);
  /// Calls OnAddTime(Value) on every subscriber.
  void OnAddTime(int Value);
  /// Forgets every subscriber.
  void ClearTimers();

  /// Number of subscribers, destroyed ones included until the next pass drops them.
  size_t SubscriberCount() const { return iTimers.size(); }

  double UnixTimeStampNow = 0;  ///< seconds since 2000-01-01 on the device's local clock

private:
  /// A subscriber and, when it is an engine object, the marker that tells whether it still lives.
  struct Entry {
    ITimer* timer;
    std::weak_ptr<engine::LifeToken> life;
    bool watched;
    bool Empty() const { return !timer || (watched && life.expired()); }
  };
  static Entry MakeEntry(ITimer* it);
  template <typename Call>
  void CallEach(Call call);

  engine::Routine UpDateTimer();

  static engine::Ref<GlobalTimer> _instance;
  std::vector<Entry> iTimers;
};
