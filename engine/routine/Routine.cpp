/*
 * Frees coroutine frames and turns each co_await into a wait record. The await_suspend methods
 * resume nothing themselves: they store what the routine waits for in its promise. Time and frame
 * waits read the promise's clock, so it must be set before the body awaits one.
 */
#include "engine/routine/Routine.h"

#include "engine/core/TimeState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

void RoutineState::DestroyFrame() {
  // A frame cannot be destroyed while it executes, so a running one keeps its handle for a later
  // call.
  if (handle && !running) {
    handle.destroy();
    handle = {};
  }
}

bool Coroutine::Finished() const {
  auto s = state_.lock();
  return !s || s->done || s->stopped;
}

void Coroutine::await_suspend(Routine::Handle h) const {
  if (auto child = state_.lock()) child->parent = h.promise().self;
  h.promise().wait = wait::Child{state_};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = wait::Frame{h.promise().clock->time->frameCount};
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = wait::FrameEnd{h.promise().clock->endOfFramePass};
  ++h.promise().clock->endOfFrameWaits;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  // The deadline is fixed now: time 10 with 2 seconds gives 12.
  h.promise().wait = wait::Scaled{h.promise().clock->time->time + seconds};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = wait::Real{h.promise().clock->time->realtimeSinceStartup + seconds};
}

void WaitUntil::await_suspend(Routine::Handle h) const { h.promise().wait = wait::Until{predicate}; }

}  // namespace engine
