/*
 * Passes log lines to a sink one at a time, and gives tests a capture that stores them and lets a
 * thread wait for one.
 */
#include "server/ServerLog.h"

#include <iostream>

namespace server {

ServerLog::ServerLog()
    : sink_([](const Line& line) {
        const char* level = line.level == Level::Info      ? ""
                            : line.level == Level::Warning ? "warning: "
                                                           : "error: ";
        std::cerr << "freezeline-services: " << level << line.text << std::endl;
      }) {}

// The lock is held while the sink runs, so a sink that writes to this same log would deadlock.
void ServerLog::Write(Level level, std::string_view text) {
  std::lock_guard lock(mutex_);
  sink_({level, std::string(text)});
}

std::vector<ServerLog::Line> ServerLogCapture::Lines() {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool ServerLogCapture::Contains(std::string_view fragment) {
  std::lock_guard lock(mutex_);
  return ContainsLocked(fragment);
}

bool ServerLogCapture::WaitFor(std::string_view fragment, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate is tested before waiting, so a line already captured returns at once.
  return added_.wait_for(lock, timeout, [&] { return ContainsLocked(fragment); });
}

// The caller must hold mutex_.
bool ServerLogCapture::ContainsLocked(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void ServerLogCapture::Add(const ServerLog::Line& line) {
  {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  added_.notify_all();
}

}  // namespace server
