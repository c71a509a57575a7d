#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Log;
class Random;
struct TimeState;

/// A behaviour that can run delayed routines and timed calls. Routines belong to the behaviour:
/// they stop when it is destroyed, when its object is deactivated, or on StopAllCoroutines.
class MonoBehaviour : public Behaviour {
public:
  ~MonoBehaviour() override;

  /// Starts a routine: it runs at once up to its first wait. Refused (with a warning) when the
  /// object is inactive. Await the returned handle to wait for the routine's end.
  Coroutine StartCoroutine(Routine routine);
  /// Stops one routine at once.
  void StopCoroutine(const Coroutine& routine);
  /// Stops every routine of this behaviour at once.
  void StopAllCoroutines();
  /// Number of routines that are still running.
  int RunningCoroutineCount() const;

  /// Calls fn after seconds of scaled time, under a name for CancelInvoke / IsInvoking.
  void Invoke(std::string name, std::function<void()> fn, double seconds);
  /// Calls fn after seconds, then every repeatRate seconds of scaled time.
  void InvokeRepeating(std::string name, std::function<void()> fn, double seconds, double repeatRate);
  /// Cancels every pending call, or those under one name.
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const { return !invokes_.empty(); }
  bool IsInvoking(const std::string& name) const;

  /// Shortcuts to the engine's clock, random source and log.
  const TimeState& Time() const;
  Random& Rng() const;
  Log& Logger() const;

private:
  friend class Engine;
  struct PendingInvoke {
    std::string name;
    std::function<void()> fn;
    double due;
    double repeatRate;  // 0: once
  };

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<PendingInvoke> invokes_;
  bool scheduled_ = false;  // in the engine's list of behaviours the routine phase visits
};

}  // namespace engine
