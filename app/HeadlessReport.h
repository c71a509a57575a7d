#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

/// The machine-readable account of a headless run: the scenes loaded in order with the frame
/// of each load, every log line, and sections that the game adds (its progress record, say).
class HeadlessReport {
public:
  /// Starts listening to the engine's scene loads and log; a report nobody will read records
  /// neither (its scenes and log stay empty), so a long run does not grow with them.
  explicit HeadlessReport(engine::Engine& engine, bool record = true);
  ~HeadlessReport();
  HeadlessReport(const HeadlessReport&) = delete;
  HeadlessReport& operator=(const HeadlessReport&) = delete;

  /// Adds a section whose value is read when the report is written; a section of the same key
  /// is replaced in its place.
  void AddSection(std::string key, std::function<nlohmann::ordered_json()> read);
  /// The whole report as it stands.
  nlohmann::ordered_json ToJson() const;
  /// Writes the report crash-safely; throws std::runtime_error when it cannot.
  void Write(const std::filesystem::path& path) const;

private:
  engine::Engine& engine_;
  int sinkId_ = -1;
  nlohmann::ordered_json scenes_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json log_ = nlohmann::ordered_json::array();
  std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> sections_;
};
