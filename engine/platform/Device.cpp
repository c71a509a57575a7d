/*
 * Gathers the device facts once, at construction, and keeps them unchanged for the object's life.
 * The identifier comes from the data folder's file if its text passes IsIdentifier; otherwise the
 * file is moved aside and a new random identifier is written in its place. Trouble with the file
 * is logged and does not stop construction.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/platform/AsideSuffix.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

constexpr size_t kIdentifierLength = 32;

#ifdef __ANDROID__
constexpr const char* kPlatformName = "android";
#else
constexpr const char* kPlatformName = "linux";
#endif

}  // namespace

Device::Device(Log& log, const std::filesystem::path& dataFolder, std::string appVersion)
    : identifier_(LoadOrCreate(log, dataFolder / kFileName)),
      model_(ReadModel()),
      appVersion_(std::move(appVersion)),
      platformName_(kPlatformName) {}

bool Device::IsIdentifier(std::string_view text) {
  // Uppercase digits do not count, so a file edited to hold "AB..." is treated as damaged.
  return text.size() == kIdentifierLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string Device::LoadOrCreate(Log& log, const std::filesystem::path& file) {
  if (PathTaken(file)) {
    // A file that cannot be read becomes empty text, which fails IsIdentifier and so takes the
    // same way as a damaged one.
    auto text = ReadFile(file, DataFileLimits()).bytes.value_or("");
    // Tolerate a final line break from someone editing the file by hand.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsIdentifier(text)) return text;
    const auto aside = MoveAside(file, AsideSuffix());
    log.Warning(
        "Device: " + file.filename().string() + " is damaged; " +
        (aside ? "moved aside to " + aside->filename().string() : std::string("could not be moved aside")) +
        "; making a new identifier");
  }
  std::string identifier = NewIdentifier();
  try {
    WriteFileAtomically(file, identifier, /*keepBackup=*/false);
  } catch (const std::exception& e) {
    log.Error(std::string("Device: identifier not stored, it will change on the next launch: ") + e.what());
  }
  return identifier;
}

std::string Device::NewIdentifier() {
  std::random_device source;
  std::string identifier;
  while (identifier.size() < kIdentifierLength) {
    char chunk[9];
    // Zero padding makes each draw exactly 8 digits, so four draws give 32. Without it a draw of
    // 0x1f would add only 2 digits and the total could miss 32. The ninth byte holds the
    // terminator.
    std::snprintf(chunk, sizeof chunk, "%08x", static_cast<unsigned>(source()) & 0xffffffffu);
    identifier += chunk;
  }
  return identifier;
}

std::string Device::ReadModel() {
  utsname names{};
  if (::uname(&names) != 0) return "unknown";
  return std::string(names.machine) + " " + names.sysname;
}

}  // namespace engine
