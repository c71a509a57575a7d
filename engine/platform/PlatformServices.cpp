/*
 * Builds the services in member order, which matters: the preferences and the device read from the
 * data folder, and reachability takes its flag from the loaded settings.
 */
#include "engine/platform/PlatformServices.h"

namespace engine {

PlatformServices::PlatformServices(Log& log, const PlatformConfig& config)
    : dataFolder_(log, config.dataDir),
      prefs_(log, dataFolder_.Path()),
      textAssets_(log, config.assetsDir),
      device_(log, dataFolder_.Path(), config.appVersion),
      settings_(log, config.assetsDir / "settings.json", config.settingOverrides),
      links_(log),
      reachability_(settings_.GetFlag(InternetReachability::kOfflineSetting)) {}

}  // namespace engine
