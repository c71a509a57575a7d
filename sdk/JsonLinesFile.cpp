#include "sdk/JsonLinesFile.h"

#include <fstream>

#include "engine/core/Log.h"

namespace sdk {

JsonLinesFile::JsonLinesFile(engine::Log& log, std::filesystem::path file, std::string owner)
    : log_(log), path_(std::move(file)), owner_(std::move(owner)) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  if (path_.empty()) return;
  // Invalid UTF-8 in a name must not stop the record; it is replaced rather than thrown on.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (!out)
    log_.Error(owner_ + ": could not append to " + path_.filename().string() + "; the record is lost");
}

}  // namespace sdk
