#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk::tests {

/// Every line of a JSON-lines file, parsed; empty when the file does not exist.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

}  // namespace sdk::tests
