/*
 * Holds callbacks with a due time in real seconds and runs those that have fallen due when the
 * owner calls Deliver.
 */
#include "sdk/CallbackQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"

namespace sdk {

namespace {
// Real time is summed from many frame steps; an answer is due when its moment is reached within this.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

CallbackQueue::CallbackQueue(engine::Engine& engine, std::string owner)
    : engine_(engine), owner_(std::move(owner)) {}

double CallbackQueue::Now() const { return engine_.Time().realtimeSinceStartup; }

void CallbackQueue::Post(double delaySeconds, std::function<void()> fn) {
  // A negative delay counts as 0; nextOrder_ keeps the posting order for entries with equal due
  // times.
  entries_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(fn)});
}

void CallbackQueue::Deliver() {
  const double now = Now();
  // Due entries leave entries_ before any of them runs, since a callback may Post and so change
  // the vector being walked. With now at 5.0, entries due at 4.9 and 5.0 move out and 5.2 stays.
  std::vector<Entry> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->due <= now + kTimeEpsilon) {
      due.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Entry& e : due) {
    try {
      if (e.fn) e.fn();
    } catch (const std::exception& error) {
      engine_.Logger().Error(owner_ + ": a callback failed: " + error.what());
    } catch (...) {
      engine_.Logger().Error(owner_ + ": a callback failed");
    }
  }
}

}  // namespace sdk
