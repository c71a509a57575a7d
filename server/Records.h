#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// Platforms a campaign is offered on, as the game reports them: 1 Android, 2 anything else.
enum OsMask : int { kOsAndroid = 1, kOsOther = 2, kOsAll = 3 };

/// One medium of a campaign as the service lists it.
struct CampaignElement {
  std::string type;       ///< decimal kind code ("1" icon, "4"/"5" images, "6"/"7" videos)
  std::string name;       ///< the file name the game caches it under
  std::string url;        ///< an outside download address; empty when this server serves the medium
  std::string targetUrl;  ///< link of the element; the campaign's link when not given
  std::string id;         ///< element id; the campaign's id when not given
};

/// One cross-promotion campaign, registered for one app (or every app) and some platforms.
struct Campaign {
  std::string appId;  ///< the app that shows it; empty for every app
  std::string id;
  std::string pknId;
  std::string targetUrl;
  std::int64_t time = 0;  ///< version stamp: a new value tells the game to download it again
  int osMask = kOsAll;
  std::vector<CampaignElement> arrImages;
};

/// A media file held by the server, served under its name.
struct Medium {
  std::string name;
  std::string contentType;
  std::string bytes;
};

/// A display (act 1) or click (act 2) report from the game.
struct StatusReport {
  std::int64_t receivedAt = 0;  ///< Unix seconds
  std::string appId;
  std::string deviceId;
  std::string campId;
  int os = 0;
  int act = 0;
  int type = 0;
  std::string body;  ///< the request body exactly as it arrived
};

/// A player event posted to one of the event paths.
struct PlayerEvent {
  std::int64_t id = 0;          ///< storage order
  std::int64_t receivedAt = 0;  ///< Unix seconds
  std::string path;             ///< the address it was posted to, e.g. "/api/user/event"
  std::string name;
  std::string value;
  std::string appId;
  std::string deviceId;
  std::string version;
  std::string os;
  std::string deviceName;
  std::string facebookId;
  std::string firebaseId;
  std::int64_t iapType = 0;
  std::string body;  ///< the request body exactly as it arrived
};

/// Counts for the people who run the server.
struct ServicesStats {
  struct LevelCount {
    std::string name;
    std::string value;
    std::int64_t count = 0;
  };
  struct CampaignCount {
    std::string campId;
    std::int64_t displays = 0;
    std::int64_t clicks = 0;
  };
  std::vector<LevelCount> levels;        ///< level events by name and outcome
  std::vector<CampaignCount> campaigns;  ///< status reports by campaign
};

}  // namespace server
