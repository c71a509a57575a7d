/*
 * Hands each written line to the attached sinks in the order they were added. LogCapture is such a
 * sink: it attaches on construction, collects copies of the lines and detaches on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  // A sink may detach itself while being called, so walk a copy.
  auto sinks = sinks_;
  // Because of the copy, a sink removed during this loop still gets the current line, and one
  // added during it starts with the next.
  for (auto& e : sinks) e.sink(entry);
}

int Log::AddSink(Sink sink) {
  int id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

LogCapture::LogCapture(Log& log) : log_(log) {
  // The sink holds this, so the capture must not move, and the log must outlive it.
  sinkId_ = log_.AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { log_.RemoveSink(sinkId_); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
