/*
 * Loads a picture file from the private data folder and hands it to an image as a new texture. The
 * steps run in order of dependence: find the folder, read the bytes, decode them, find the image.
 * Each failure is logged and returns false before the image is touched, so its old texture stays.
 */
#include "src/home/ProfilePicController.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UITexture.h"

namespace {

// The file's bytes, or an empty optional with why in reason.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, long long limit, std::string& reason) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    reason = ec.message();
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly limit bytes is still read.
  if (size > static_cast<uintmax_t>(limit)) {
    reason = "larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A file that shrank after its size was taken makes the read fall short and fail here.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    reason = "could not be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

bool ProfilePicController::LoadProfilePicture() {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (!platform) {
    Logger().Error("ProfilePicController: no private data folder to read the profile picture from");
    return false;
  }
  // Joined as plain strings because kFileName begins with a slash; the path operator would take it
  // as absolute and discard the folder.
  const std::string path = platform->Data().Path().string() + kFileName;
  std::string reason;
  const auto bytes = ReadAll(path, kMaxFileBytes, reason);
  if (!bytes) {
    Logger().Error("Profile picture " + path + ": " + reason);
    return false;
  }
  auto texture = std::make_shared<engine::UITexture>(2, 2);
  if (!texture->LoadImage(*bytes)) {
    Logger().Error("Profile picture " + path + ": not a PNG or JPEG picture");
    return false;
  }
  engine::Image* image = profilePic.Get();
  if (!image) {
    Logger().Error("ProfilePicController: no image to show the profile picture on " + gameObject().name());
    return false;
  }
  image->texture = std::move(texture);
  return true;
}
