/*
 * Connects the views with the campaign provider and the platform. The file lookups and Report go
 * through the registered controller and give an empty path, false or no report when there is none;
 * the network check and OpenLink use the platform services of the engine passed in. No state is
 * kept here.
 */
#include "src/services/QRVAdsMedia.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITexture.h"
#include "src/services/AdsElement.h"
#include "src/services/QRVAdsController.h"

namespace qrv_ads_media {

namespace {

// from_chars does not throw and leaves code at 0 when no number can be read: "7" gives 7, "x"
// gives 0.
int TypeCode(const std::string& type) {
  int code = 0;
  std::from_chars(type.data(), type.data() + type.size(), code);
  return code;
}

}  // namespace

std::string CachedPath(const AdsElement& element) {
  auto* provider = QRVAdsController::Instance();
  if (!provider) return {};
  const auto path = element.GetAdsPath(provider->DataFolder());
  // A name that GetAdsPath refuses also gives an empty path.
  return path ? path->string() : std::string();
}

bool IsCached(const AdsElement& element) {
  auto* provider = QRVAdsController::Instance();
  return provider && element.IsAdsAvaiable(provider->DataFolder());
}

// The checks run from cheap to costly, and image is assigned only after decoding succeeds, so each
// refusal leaves the old picture in place.
bool LoadPicture(engine::Engine& engine, const AdsElement& element, engine::Image& image) {
  const std::string path = CachedPath(element);
  auto refuse = [&](const std::string& why) {
    engine.Logger().Warning("cross-promotion: picture " + (path.empty() ? element.name : path) + " not shown (" +
                            why + ")");
    return false;
  };
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return refuse("no cached file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return refuse(ec.message());
  // Tested before the buffer is allocated. The limit is 16 * 1024 * 1024 = 16777216 bytes; a file
  // of exactly that size still passes.
  if (size > static_cast<uintmax_t>(kMaxPictureBytes)) return refuse("larger than " + std::to_string(kMaxPictureBytes) + " bytes");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(path, std::ios::binary);
  // A read that yields fewer bytes than the measured size fails, for instance when the file shrank
  // in between. An empty file passes and is left to LoadImage to judge.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return refuse("could not be read");
  auto texture = std::make_shared<engine::UITexture>(2, 2);
  std::string reason;
  if (!texture->LoadImage(bytes, &reason)) return refuse(reason);
  image.texture = std::move(texture);
  return true;
}

void Report(const AdsElement& element, int act) {
  if (auto* provider = QRVAdsController::Instance()) provider->UpdateAdsCampaign(element.id, act, TypeCode(element.type));
}

bool InternetReachable(engine::Engine& engine) {
  auto* platform = engine.GetSystem<engine::PlatformServices>();
  return platform && platform->Reachability().IsReachable();
}

void OpenLink(engine::Engine& engine, const AdsElement& element) {
  if (auto* platform = engine.GetSystem<engine::PlatformServices>()) platform->GetLinks().OpenURL(element.targetUrl);
}

}  // namespace qrv_ads_media
