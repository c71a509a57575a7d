/*
 * Builds a run's record as JSON from two kinds of source: listeners append scene loads and log
 * lines as they happen, while added sections are kept as functions that ToJson calls, so their
 * values are as fresh as the moment of writing.
 */
#include "app/HeadlessReport.h"

#include "engine/platform/AtomicFile.h"

HeadlessReport::HeadlessReport(engine::Engine& engine, bool record) : engine_(engine) {
  if (!record) return;
  engine_.AddSceneLoadedListener([this](int index) {
    scenes_.push_back({{"index", index}, {"frame", engine_.Time().frameCount}});
  });
  sinkId_ = engine_.Logger().AddSink([this](const engine::LogEntry& e) {
    log_.push_back({{"level", engine::Log::LevelName(e.level)}, {"text", e.text}});
  });
}

HeadlessReport::~HeadlessReport() {
  // The sink captures this, so it must not outlive the report; -1 means recording was off and no
  // sink was added.
  if (sinkId_ >= 0) engine_.Logger().RemoveSink(sinkId_);
}

void HeadlessReport::AddSection(std::string key, std::function<nlohmann::ordered_json()> read) {
  for (auto& section : sections_)
    if (section.first == key) {
      section.second = std::move(read);
      return;
    }
  sections_.emplace_back(std::move(key), std::move(read));
}

nlohmann::ordered_json HeadlessReport::ToJson() const {
  nlohmann::ordered_json report;
  report["scenes"] = scenes_;
  for (const auto& [key, read] : sections_) report[key] = read();
  report["log"] = log_;
  return report;
}

void HeadlessReport::Write(const std::filesystem::path& path) const {
  engine::WriteFileAtomically(path, ToJson().dump(2) + "\n", false);
}
