#pragma once

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace engine::tests {

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// object goes.
class TempFolder {
public:
  TempFolder() {
    std::random_device source;
    path_ = std::filesystem::temp_directory_path() /
            ("freezeline-test-" + std::to_string(::getpid()) + "-" + std::to_string(source()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace engine::tests
