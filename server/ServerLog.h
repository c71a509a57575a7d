#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The services' log: one line per request and per refusal, from any request thread. Lines
/// never hold request bodies, queries or ids, which carry the app's and the player's ids.
class ServerLog {
public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  /// Writes to standard error, prefixed "freezeline-services: ".
  ServerLog();
  /// Writes to the given sink instead (tests).
  explicit ServerLog(Sink sink) : sink_(std::move(sink)) {}

  void Info(std::string_view text) { Write(Level::Info, text); }
  void Warning(std::string_view text) { Write(Level::Warning, text); }
  void Error(std::string_view text) { Write(Level::Error, text); }
  void Write(Level level, std::string_view text);

private:
  std::mutex mutex_;
  Sink sink_;
};

/// Keeps every line written to a log; for tests.
class ServerLogCapture {
public:
  ServerLogCapture() : log_([this](const ServerLog::Line& line) { Add(line); }) {}
  ServerLog& Log() { return log_; }
  std::vector<ServerLog::Line> Lines();
  /// Whether any line contains the fragment.
  bool Contains(std::string_view fragment);
  /// Waits until a line contains the fragment: the server writes a request's line just after
  /// its answer has gone, so a client may see the answer first.
  bool WaitFor(std::string_view fragment, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
  void Add(const ServerLog::Line& line);
  bool ContainsLocked(std::string_view fragment) const;

  std::mutex mutex_;
  std::condition_variable added_;
  std::vector<ServerLog::Line> lines_;
  ServerLog log_;
};

}  // namespace server
