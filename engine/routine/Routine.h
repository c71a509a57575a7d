#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <cstdint>
#include <utility>
#include <variant>

namespace engine {

struct TimeState;
class MonoBehaviour;
struct RoutineState;

namespace wait {
/// Resume at the routine step of the next frame.
struct Frame {
  int64_t frame;  ///< the frame in which the routine started waiting
};
/// Resume at the end of the current frame (or the next one, when already there).
struct FrameEnd {
  int64_t pass;
};
/// Resume once scaled time reaches the deadline.
struct Scaled {
  double until;
};
/// Resume once real time reaches the deadline.
struct Real {
  double until;
};
/// Resume at the first routine step where the predicate holds.
struct Until {
  std::function<bool()> predicate;
};
/// Resume when another routine ends.
struct Child {
  std::weak_ptr<RoutineState> child;
};
}  // namespace wait

/// What a suspended routine waits for.
using RoutineWait = std::variant<std::monostate, wait::Frame, wait::FrameEnd, wait::Scaled, wait::Real,
                                 wait::Until, wait::Child>;

/// The clocks a routine's waits are measured against; owned by the engine.
struct RoutineClock {
  const TimeState* time = nullptr;
  int64_t endOfFramePass = 0;  ///< number of end-of-frame steps started so far
  /// Times a routine has started waiting for the end of a frame; counted as routines ask.
  mutable int64_t endOfFrameWaits = 0;
};

/// A delayed routine: a C++20 coroutine that a MonoBehaviour starts and owns.
/// Write it as a member function returning Routine and use co_await with the waits below.
class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    const RoutineClock* clock = nullptr;
    std::weak_ptr<RoutineState> self;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to its new owner.
  Handle Release() { return std::exchange(handle_, {}); }

private:
  Handle handle_;
};

/// The record of a started routine, shared by its owner and the Coroutine handles given out.
struct RoutineState {
  Routine::Handle handle;
  MonoBehaviour* owner = nullptr;
  std::weak_ptr<RoutineState> parent;  ///< a routine waiting for this one to end
  bool running = false;
  bool stopped = false;
  bool done = false;

  ~RoutineState();
  /// Frees the coroutine frame unless it is executing right now.
  void DestroyFrame();
};

/// A handle to a started routine; awaiting it waits until the routine ends.
class Coroutine {
public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(state) {}

  /// Whether the routine has ended (finished or stopped), or never started.
  bool Finished() const;

  bool await_ready() const noexcept { return Finished(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

  std::weak_ptr<RoutineState> State() const { return state_; }

private:
  std::weak_ptr<RoutineState> state_;
};

/// co_await NextFrame{}: resume in the next frame, after its Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// co_await EndOfFrame{}: resume after everything of this frame has run and been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// co_await WaitSeconds{s}: resume after s seconds of scaled time (never while the time scale is 0).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// co_await WaitRealSeconds{s}: resume after s seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// co_await WaitUntil{pred}: resume at the first routine step (from the next frame on) where pred holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
