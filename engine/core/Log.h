#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of an engine log line.
enum class LogLevel { Info, Warning, Error };

/// One line written to the engine log.
struct LogEntry {
  LogLevel level;
  std::string text;
};

/// The engine log: lines go to every attached sink (stderr, a file, a test capture).
class Log {
public:
  using Sink = std::function<void(const LogEntry&)>;

  /// Writes an information line.
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  /// Writes a warning line.
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  /// Writes an error line.
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  /// Writes a line at the given level to every sink.
  void Write(LogLevel level, std::string_view text);

  /// Attaches a sink; returns its id for RemoveSink.
  int AddSink(Sink sink);
  /// Detaches a sink.
  void RemoveSink(int id);

  /// Short label for a level ("info", "warning", "error").
  static const char* LevelName(LogLevel level);

private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
};

/// Records every line written to a log while it lives; for tests.
class LogCapture {
public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Every captured line, oldest first.
  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// Whether a line at this level with exactly this text was written.
  bool Has(LogLevel level, std::string_view text) const;
  /// Whether any line contains this text.
  bool Contains(std::string_view fragment) const;
  /// Forgets what was captured.
  void Clear() { entries_.clear(); }

private:
  Log& log_;
  int sinkId_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
