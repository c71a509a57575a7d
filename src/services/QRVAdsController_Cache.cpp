#include <exception>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "src/services/QRVAdsController.h"
#include "src/state/ObjectStreamString.h"

void QRVAdsController::SaveData() {
  try {
    // Written whole and renamed into place: a crash mid-write leaves the previous cache.
    engine::WriteFileAtomically(dataPath, ObjectStreamString::Write(campaigns.ToJson()), false);
  } catch (const std::exception& e) {
    Logger().Error(std::string("QRVAdsController: could not save the campaign cache: ") + e.what());
  }
}

void QRVAdsController::LoadData() {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(dataPath, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    campaigns = AdsCampaignCollection{};
    return;
  }
  try {
    // A pipe or a link in the cache's place is never opened: reading a pipe would hang the game.
    if (status.type() != std::filesystem::file_type::regular)
      throw std::runtime_error(dataPath.filename().string() + " is not a regular file");
    const auto bytes = engine::ReadWholeFile(dataPath);
    if (!bytes) throw std::runtime_error("could not read " + dataPath.filename().string());
    campaigns = AdsCampaignCollection::FromJson(ObjectStreamString::Read(*bytes));
  } catch (const std::exception& e) {
    Logger().Error(e.what());
    campaigns = AdsCampaignCollection{};
  }
}
