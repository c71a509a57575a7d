#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/Records.h"

namespace server {

/// Everything the services keep, in one SQLite file inside the data folder: the campaigns with
/// their elements, the media bytes, the status reports and the player events. Several processes
/// may open the same folder; each sees what the others committed. Safe to call from the server's
/// request threads.
class ServicesStore {
public:
  /// The storage file's name inside the data folder.
  static constexpr const char* kFileName = "freezeline-services.db";

  /// Opens the store in `dataDir`, creating the folder and the file when missing.
  /// Throws DatabaseError when the file cannot be opened or is not a store.
  explicit ServicesStore(const std::filesystem::path& dataDir);

  /// Adds a campaign with its media, or replaces the campaign of the same id (keeping its place
  /// in the list). Media replace earlier media of the same name. All or nothing.
  void AddCampaign(const Campaign& campaign, const std::vector<Medium>& media);
  /// Removes a campaign; media no campaign uses any more go with it. False when there was none.
  bool RemoveCampaign(const std::string& id);
  /// The campaigns offered to one app on one platform, in the order they were first added.
  std::vector<Campaign> CampaignsFor(const std::string& appId, int os);
  /// Every campaign, in the order they were first added.
  std::vector<Campaign> AllCampaigns();
  /// A stored medium by its name.
  std::optional<Medium> FindMedium(const std::string& name);

  void AddStatusReport(const StatusReport& report);
  /// Every status report, oldest first.
  std::vector<StatusReport> StatusReports();

  /// Stores an event and returns its id.
  std::int64_t AddPlayerEvent(const PlayerEvent& event);
  /// Events received at or after `since` (Unix seconds), oldest first.
  std::vector<PlayerEvent> PlayerEvents(std::int64_t since = 0);

  ServicesStats Stats();

private:
  std::vector<Campaign> ReadCampaigns(bool everyCampaign, const std::string& appId, int os);
  std::vector<CampaignElement> ReadElements(std::int64_t campaignRow);

  std::mutex mutex_;
  Database db_;
};

}  // namespace server
