#pragma once

#include <ctime>

namespace engine {

/// Seconds of processor time the calling thread has used.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Adds the calling thread's processor time over its life to a sum.
class ThreadCpuTimer {
public:
  explicit ThreadCpuTimer(double& sum) : sum_(sum), start_(ThreadCpuSeconds()) {}
  ~ThreadCpuTimer() { sum_ += ThreadCpuSeconds() - start_; }
  ThreadCpuTimer(const ThreadCpuTimer&) = delete;
  ThreadCpuTimer& operator=(const ThreadCpuTimer&) = delete;

private:
  double& sum_;
  double start_;
};

}  // namespace engine
