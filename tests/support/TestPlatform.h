#pragma once

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"

namespace testing_support {

/// Adds platform services to a test engine: its private data in dataDir, its packed assets read
/// from assetsDir (the game's own assets unless a test brings its own).
inline engine::PlatformServices& AddPlatformServices(engine::Engine& engine, const std::filesystem::path& dataDir,
                                                     const std::filesystem::path& assetsDir = FREEZELINE_ASSETS_DIR) {
  engine::PlatformConfig config;
  config.dataDir = dataDir;
  config.assetsDir = assetsDir;
  return engine.AddSystem<engine::PlatformServices>(engine.Logger(), config);
}

}  // namespace testing_support
