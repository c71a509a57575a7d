// The engine as the headless game sets it up for a race, for the benchmarks that play one: the
// platform services on a fresh data folder of their own, input, UI events, fonts, tweens, the
// physics world, no renderer; the race scene with a crowd of the given size; booted, with the
// careful automatic player on.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "content/GameScenes.h"
#include "content/RaceScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "src/race/RaceAutoPlayer.h"

namespace bench {

/// A data folder under the system's temporary folder, empty while the benchmark runs and gone after.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& name) : path_(std::filesystem::temp_directory_path() / name) {
    Reset();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// Empties the folder, as a first start of the game would find it.
  void Reset() const {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

/// Systems a benchmark adds just before or just after the physics world, to mark the phases.
using AddSystems = std::function<void(engine::Engine&)>;

/// Sets the engine up and boots it; the race scene, when the boot reaches it, holds `racers`.
/// Returns the physics world.
inline engine::PhysicsWorld& SetUpHeadlessRace(engine::Engine& engine, const ScratchFolder& folder, int racers,
                                               const AddSystems& beforePhysics = {},
                                               const AddSystems& afterPhysics = {}) {
  engine::PlatformConfig platform;
  platform.dataDir = folder.path().string();
  platform.assetsDir = FREEZELINE_ASSETS_DIR;
  engine.AddSystem<engine::PlatformServices>(engine.Logger(), platform);
  engine.AddSystem<engine::Input>();
  engine::EventSystem::Install(engine);
  engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
  engine.AddSystem<engine::TweenSystem>();
  if (beforePhysics) beforePhysics(engine);
  auto& physics = engine.AddSystem<engine::PhysicsWorld>(engine);
  if (afterPhysics) afterPhysics(engine);
  engine.AddSystem<engine::NullRenderer>();
  RegisterGameScenes(engine);
  engine.RegisterScene(static_cast<int>(SceneIndex::Race), "Race",
                       [racers](engine::Engine& e) { BuildRaceSceneWithRacers(e, racers); });
  engine.LoadSceneNow(static_cast<int>(SceneIndex::Boot));
  engine::GameObject& autoPlayer = engine.CreateGameObject("AutoPlayer");
  engine.DontDestroyOnLoad(autoPlayer);
  autoPlayer.AddComponent<RaceAutoPlayer>();
  return physics;
}

}  // namespace bench
