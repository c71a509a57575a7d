// The files the platform layer reads at start-up, each as any bytes: the settings file, the
// preference store "prefs.json" and the device id. The first byte picks the file. Loading never
// throws and never stops the game.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("freezeline-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void Plant(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 3;
  ++data;
  --size;
  const auto& folder = Folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  engine::Log log;
  if (which == 0) {
    Plant(folder / "settings.json", data, size);
    engine::Settings settings(log, folder / "settings.json", {}, [](const std::string&) {
      return std::optional<std::string>();
    });
    settings.Get(engine::Settings::kApplicationId);
  } else if (which == 1) {
    Plant(folder / engine::PlayerPrefs::kFileName, data, size);
    engine::PlayerPrefs prefs(log, folder);
    prefs.GetInt("FIRST_DOWNLOAD", 0);
    prefs.Save();
  } else {
    Plant(folder / engine::Device::kFileName, data, size);
    engine::Device device(log, folder, "0");
  }
  return 0;
}
