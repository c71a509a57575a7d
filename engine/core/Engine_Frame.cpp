#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

namespace {
// Times add up from many small steps; a wait ends when its deadline is reached within this margin.
constexpr double kTimeEpsilon = 1e-6;

bool Runs(const Component& c) {
  return c.IsEnabled() && !c.gameObject().destroyPending() && c.gameObject().activeInHierarchy();
}

bool Runs(const Behaviour& b) {
  return b.enabled() && !b.gameObject().destroyPending() && b.gameObject().activeInHierarchy();
}

// A crowd's behaviours and their objects lie all over the heap, and a phase spends most of its
// time waiting for each one to come from memory. Asking for those a few places ahead lets the waits
// overlap: the behaviour kAhead places on, and the object of the one half as far on (its
// behaviour asked for earlier).
constexpr size_t kAhead = 8;
}  // namespace

template <typename F>
void Engine::RunPhase(std::vector<Behaviour*>& list, unsigned char lacks, const char* what, F&& call) {
  // Behaviours added by these callbacks are appended and wait for the next pass.
  const size_t count = list.size();
  bool pruned = false;
  for (size_t i = 0; i < count; ++i) {
    // Written out here: the compiler drops a helper that only asks for memory as doing nothing.
    if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
    if (i + kAhead / 2 < count) __builtin_prefetch(list[i + kAhead / 2]->gameObject_);
    Behaviour& b = *list[i];
    if (!b.started_ || !Runs(b)) continue;
    Call(b, what, [&] { call(b); });
    pruned = pruned || (b.lacks_ & lacks) != 0;
  }
  if (pruned) std::erase_if(list, [lacks](const Behaviour* b) { return (b->lacks_ & lacks) != 0; });
}

void Engine::Frame() {
  ++time_.frameCount;
  RunSystems(FramePhase::PlatformEvents);
  DeliverPlatformEvents();
  AdvanceTime();
  StartPending();
  RunFixedSteps();
  StartPending();
  RunPhase(updaters_, Component::kLacksUpdate, "Update", [](Behaviour& b) { b.Update(); });
  RunRoutines();
  RunSystems(FramePhase::Routines);
  RunSystems(FramePhase::Tweens);
  RunPhase(lateUpdaters_, Component::kLacksLateUpdate, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
  RunSystems(FramePhase::Draw);
  RunEndOfFrame();
  ProcessDestroyed();
  if (pendingScene_) {
    const int index = *pendingScene_;
    pendingScene_.reset();
    PerformSceneLoad(index);
  }
}

void Engine::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Run(phase, *this);
}

void Engine::QueueApplicationPause(bool paused) { pendingAppEvents_.push_back({true, paused}); }

void Engine::QueueApplicationFocus(bool focused) { pendingAppEvents_.push_back({false, focused}); }

void Engine::DeliverPlatformEvents() {
  auto events = std::move(pendingAppEvents_);
  pendingAppEvents_.clear();
  for (const auto& event : events) {
    const bool isPause = event.first;
    const bool value = event.second;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
      Behaviour& b = *behaviours_[i];
      if (!Runs(b) || !b.awoken_) continue;
      if (isPause)
        Call(b, "OnApplicationPause", [&] { b.OnApplicationPause(value); });
      else
        Call(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(value); });
    }
  }
}

void Engine::AdvanceTime() {
  const double now = clock_.Now();
  const double real = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  time_.realtimeSinceStartup = now - startTime_;
  time_.deltaTime = std::min(real, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
  time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
  const double frameDelta = time_.deltaTime;
  time_.inFixedTimeStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kTimeEpsilon) {
    time_.fixedTime += time_.fixedDeltaTime;
    RunPhase(fixedUpdaters_, Component::kLacksFixedUpdate, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    RunSystems(FramePhase::PhysicsStep);
  }
  time_.inFixedTimeStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::StartPending() {
  // A behaviour that is switched off or inactive keeps waiting for its Start.
  std::vector<Component*> waiting;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component& c = *pendingStart_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_ || !Runs(c)) {
      waiting.push_back(&c);
      continue;
    }
    c.started_ = true;
    Call(c, "Start", [&] { c.Start(); });
  }
  // Behaviours added during the Starts above were appended; they wait for the next pass.
  pendingStart_.swap(waiting);
}


bool Engine::WaitSatisfied(const RoutineWait& wait) const {
  struct Visitor {
    const Engine& e;
    bool operator()(const std::monostate&) const { return false; }
    bool operator()(const wait::Frame& w) const { return w.frame < e.time_.frameCount; }
    bool operator()(const wait::FrameEnd&) const { return false; }
    bool operator()(const wait::Scaled& w) const { return e.time_.time >= w.until - kTimeEpsilon; }
    bool operator()(const wait::Real& w) const {
      return e.time_.realtimeSinceStartup >= w.until - kTimeEpsilon;
    }
    bool operator()(const wait::Until& w) const { return !w.predicate || w.predicate(); }
    bool operator()(const wait::Child& w) const {
      auto child = w.child.lock();
      return !child || child->done || child->stopped;
    }
  };
  return std::visit(Visitor{*this}, wait);
}

void Engine::ScheduleRoutines(MonoBehaviour& mono) {
  mono.scheduled_ = true;
  const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), mono.order_,
                                   [](uint64_t order, const MonoBehaviour* m) { return order < m->order_; });
  const size_t index = static_cast<size_t>(at - scheduled_.begin());
  scheduled_.insert(at, &mono);
  // One that comes before the behaviour being visited has had its turn this frame.
  if (visitingScheduled_ && index <= scheduledVisit_) ++scheduledVisit_;
}

void Engine::RunRoutines() {
  // Behaviours created by these routines wait for the next frame, as those created earlier in it
  // that have a routine are visited in their turn.
  const uint64_t createdBefore = nextComponentOrder_;
  bool emptied = false;
  visitingScheduled_ = true;
  for (scheduledVisit_ = 0; scheduledVisit_ < scheduled_.size(); ++scheduledVisit_) {
    if (scheduledVisit_ + kAhead < scheduled_.size()) __builtin_prefetch(scheduled_[scheduledVisit_ + kAhead]);
    MonoBehaviour& m = *scheduled_[scheduledVisit_];
    if (m.order_ >= createdBefore) break;
    if (m.destroyed_) continue;
    bool finished = false;
    for (size_t k = 0; k < m.routines_.size(); ++k) {
      const RoutineState& state = *m.routines_[k];
      if (state.done || state.stopped || state.running || !state.handle) continue;
      if (!WaitSatisfied(state.handle.promise().wait)) continue;
      ResumeRoutine(std::shared_ptr<RoutineState>(m.routines_[k]));
      finished = true;
    }
    if (finished) std::erase_if(m.routines_, [](auto& s) { return s->done || s->stopped; });
    if (!m.invokes_.empty()) RunInvokes(m);
    emptied = emptied || (m.routines_.empty() && m.invokes_.empty());
  }
  visitingScheduled_ = false;
  if (!emptied) return;
  std::erase_if(scheduled_, [](MonoBehaviour* m) {
    if (m->destroyed_ || !m->routines_.empty() || !m->invokes_.empty()) return false;
    m->scheduled_ = false;
    return true;
  });
}

void Engine::RunInvokes(MonoBehaviour& m) {
  // Timed calls run even while the behaviour is switched off, like the routines they stand for.
  for (size_t k = 0; k < m.invokes_.size();) {
    auto& pending = m.invokes_[k];
    if (time_.time < pending.due - kTimeEpsilon) {
      ++k;
      continue;
    }
    auto fn = pending.fn;
    if (pending.repeatRate > 0) {
      pending.due += pending.repeatRate;
      ++k;
    } else {
      m.invokes_.erase(m.invokes_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    Call(m, "Invoke", [&] { fn(); });
  }
}

void Engine::RunEndOfFrame() {
  ++routineClock_.endOfFramePass;
  const int64_t pass = routineClock_.endOfFramePass;
  // Every routine that waited for an end of frame before the last visit was resumed in it; with
  // none asking since, a crowd's behaviours need no visit. One that asks during this visit is
  // counted for the next.
  if (routineClock_.endOfFrameWaits == endOfFrameWaitsSeen_) return;
  endOfFrameWaitsSeen_ = routineClock_.endOfFrameWaits;
  const size_t count = monoBehaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(monoBehaviours_[i + kAhead]);
    MonoBehaviour& m = *monoBehaviours_[i];
    if (m.destroyed_) continue;
    bool resumed = false;
    for (size_t k = 0; k < m.routines_.size(); ++k) {
      const RoutineState& state = *m.routines_[k];
      if (state.done || state.stopped || state.running || !state.handle) continue;
      auto* w = std::get_if<wait::FrameEnd>(&state.handle.promise().wait);
      if (!w || w->pass >= pass) continue;
      ResumeRoutine(std::shared_ptr<RoutineState>(m.routines_[k]));
      resumed = true;
    }
    if (resumed) std::erase_if(m.routines_, [](auto& s) { return s->done || s->stopped; });
  }
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
  auto keep = state;  // the owner's list may drop it while it runs
  auto& promise = state->handle.promise();
  promise.wait = std::monostate{};
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (promise.error) {
    auto error = std::exchange(promise.error, nullptr);
    state->done = true;
    if (state->owner) LogException("routine", state->owner->gameObject(), error);
  }
  if (state->stopped) {
    state->DestroyFrame();
    return;
  }
  if (state->done || state->handle.done()) {
    state->done = true;
    state->DestroyFrame();
    // A routine awaiting this one goes on at once.
    auto parent = state->parent.lock();
    if (parent && !parent->done && !parent->stopped && !parent->running && parent->handle) {
      auto* w = std::get_if<wait::Child>(&parent->handle.promise().wait);
      if (w && w->child.lock() == state) ResumeRoutine(parent);
    }
  }
}

}  // namespace engine
