#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,  ///< jumps back to the start value and plays forward again
  Yoyo,     ///< plays backward, then forward, and so on
};

/// The inner state of one tween, shared by the TweenSystem that advances it and the Tween handles
/// that steer it. Game code reaches it through Tween.
///
/// A tween waits out its delay, then captures its start value (begin), then writes an eased value
/// every frame (apply) until it has played all its cycles, writes the final value, and calls
/// OnComplete. A tween linked to an object ends silently, without begin, apply or any callback,
/// once that object is freed; so does one whose begin or apply reports its target gone.
class TweenState {
public:
  // --- Settings ------------------------------------------------------------------------
  double duration = 0.0;  ///< seconds per cycle
  double delay = 0.0;     ///< seconds before the first cycle
  Ease ease = kDefaultEase;
  int loops = 1;  ///< cycles to play; -1 plays for ever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;  ///< advances on real time, ignoring the time scale
  bool paused = false;
  const void* id = nullptr;          ///< what KillTweens finds it by
  std::function<bool()> begin;       ///< captures start values; false when the target is gone
  std::function<bool(float)> apply;  ///< writes the value at an eased progress; false when gone
  std::function<void()> onUpdate;    ///< after every write
  std::function<void()> onComplete;  ///< once, after the final write
  int64_t createdFrame = 0;          ///< frame number at creation; the tween first moves in the next one

  /// Ties the tween's life to an object: once it is freed the tween ends silently.
  void Link(const Object& owner);

  /// Moves the tween on by seconds of its own clock.
  void Advance(double seconds);
  /// Ends the tween; with complete, jumps to its final value and calls OnComplete first.
  void Kill(bool complete);

  /// Not yet completed or killed.
  bool active() const { return !finished_; }
  /// Seconds played since the delay ended.
  double elapsed() const { return elapsed_; }

private:
  bool LinkLost() const { return linked_ && link_.expired(); }
  bool Begin();
  bool ApplyAt(float progress);
  void Complete();
  float FinalProgress() const;

  std::weak_ptr<LifeToken> link_;
  bool linked_ = false;
  bool started_ = false;
  bool finished_ = false;
  double waited_ = 0.0;  // seconds of the delay used up
  double elapsed_ = 0.0;
};

}  // namespace engine
