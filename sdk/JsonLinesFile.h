#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Log;
}

namespace sdk {

/// A file that records one compact JSON object per line, appended as things happen; the stand-in
/// SDKs keep what a real one would send to its servers in such files in the data folder.
class JsonLinesFile {
public:
  /// Appends to `file`; with an empty path nothing is recorded. `owner` names the SDK in log lines.
  JsonLinesFile(engine::Log& log, std::filesystem::path file, std::string owner);

  /// Appends one line. A failed write is logged as an error and the line is dropped.
  void Append(const nlohmann::ordered_json& line);

  const std::filesystem::path& Path() const { return path_; }

  /// The file `name` in `folder`; empty when the folder is empty.
  static std::filesystem::path In(const std::filesystem::path& folder, const char* name) {
    return folder.empty() ? std::filesystem::path() : folder / name;
  }

private:
  engine::Log& log_;
  std::filesystem::path path_;
  std::string owner_;
};

}  // namespace sdk
