/*
 * Keeps a behaviour's routines and timed calls, which the engine's routine phase then advances.
 * Adding either one puts the behaviour on the engine's scheduled list unless scheduled_ says it is
 * there. RunRoutines takes it off again once both lists are empty.
 */
#include "engine/core/MonoBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() { StopAllCoroutines(); }

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  // The handle is owned here from now on, so the refusal below must destroy it itself.
  auto handle = routine.Release();
  if (!handle) return {};
  if (!gameObject().activeInHierarchy()) {
    handle.destroy();
    Logger().Warning("Coroutine couldn't be started because the game object '" + gameObject().name() +
                     "' is inactive!");
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->owner = this;
  handle.promise().clock = &GetEngine().GetRoutineClock();
  handle.promise().self = state;
  // Listed before the first resume, so the routine can already be found and stopped by code it
  // runs.
  routines_.push_back(state);
  if (!scheduled_) GetEngine().ScheduleRoutines(*this);
  GetEngine().ResumeRoutine(state);
  return Coroutine(state);
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
  auto state = routine.State().lock();
  // A routine of another behaviour, or one whose state is gone, is ignored.
  if (!state || state->owner != this) return;
  state->stopped = true;
  state->DestroyFrame();
  std::erase(routines_, state);
}

void MonoBehaviour::StopAllCoroutines() {
  // Swap the list out first: destroying a frame may run code that starts or stops routines.
  auto list = std::move(routines_);
  routines_.clear();
  for (auto& state : list) {
    state->stopped = true;
    state->DestroyFrame();
  }
}

int MonoBehaviour::RunningCoroutineCount() const {
  // Finished routines can stay in the list until the engine sweeps it, so they are filtered out
  // here.
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](auto& s) { return !s->done && !s->stopped; }));
}

void MonoBehaviour::Invoke(std::string name, std::function<void()> fn, double seconds) {
  // With time 10 and seconds 2 the call is due at 12 and runs in the first routine phase that
  // reaches it.
  invokes_.push_back({std::move(name), std::move(fn), Time().time + seconds, 0.0});
  if (!scheduled_) GetEngine().ScheduleRoutines(*this);
}

void MonoBehaviour::InvokeRepeating(std::string name, std::function<void()> fn, double seconds,
                                    double repeatRate) {
  // The engine adds repeatRate to the due time, not to the current time, so late frames cause no
  // drift: 12, 12.5, 13 for a rate of 0.5. A rate of 0 or less fires once.
  invokes_.push_back({std::move(name), std::move(fn), Time().time + seconds, repeatRate});
  if (!scheduled_) GetEngine().ScheduleRoutines(*this);
}

void MonoBehaviour::CancelInvoke() { invokes_.clear(); }

void MonoBehaviour::CancelInvoke(const std::string& name) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.name == name; });
}

bool MonoBehaviour::IsInvoking(const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) { return p.name == name; });
}

const TimeState& MonoBehaviour::Time() const { return GetEngine().Time(); }
Random& MonoBehaviour::Rng() const { return GetEngine().Rng(); }
Log& MonoBehaviour::Logger() const { return GetEngine().Logger(); }

}  // namespace engine
