#include "app/GameRunner.h"

#include "app/PromoShowcase.h"

#include <cmath>
#include <iostream>

#include "content/GameScenes.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/SocialSdk.h"
#include "src/candy/CandyAutoPlayer.h"
#include "src/home/HomeAutoPlayer.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/state/DataController.h"
#include "src/state/MapCatalogue.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequests.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"

GameRunner::GameRunner(const GameOptions& options, std::vector<engine::InputScriptAction> script)
    : options_(options) {
  engine_ = std::make_unique<engine::Engine>(clock_, options_.seed);
  report_ = std::make_unique<HeadlessReport>(*engine_);
  AttachLogSinks();
  engine::PlatformConfig platform;
  platform.dataDir = options_.dataDir.value_or("");
  platform.assetsDir = FREEZELINE_ASSETS_DIR;
  platform.appVersion = FREEZELINE_VERSION;
  platform.settingOverrides = options_.settings;
  auto& services = engine_->AddSystem<engine::PlatformServices>(engine_->Logger(), platform);
  if (options_.catalogue) services.Assets().ReadFrom(MapCatalogue::kAssetName, *options_.catalogue);
  InstallSdks(services);
  engine_->AddSystem<engine::WebRequests>(*engine_, engine::WebOptions::FromSettings(services.GetSettings()),
                                          &services.Reachability());
  // A script feeds Input before Input applies its queue, so it goes in first.
  if (!script.empty()) engine::InputScript::Install(*engine_, std::move(script), clock_);
  if (!engine_->GetSystem<engine::Input>()) engine_->AddSystem<engine::Input>();
  engine::EventSystem::Install(*engine_);
  engine::FontLibrary::Install(*engine_, FREEZELINE_ASSETS_DIR);
  engine_->AddSystem<engine::TweenSystem>();
  engine_->AddSystem<engine::PhysicsWorld>(*engine_);
  engine_->AddSystem<engine::NullRenderer>();
  RegisterGameScenes(*engine_);
  if (options_.level) {
    // The race reads the level when it starts, a frame after its scene is built.
    const int level = *options_.level;
    engine_->AddSceneLoadedListener([level](int scene) {
      if (scene != static_cast<int>(SceneIndex::Race)) return;
      if (auto* data = DataController::Instance()) data->gameData.Level = level;
    });
  }
  report_->AddSection("gameData", [] {
    auto* data = DataController::Instance();
    if (!data) return nlohmann::ordered_json();
    nlohmann::ordered_json record(data->GetGameData());
    // The device clock's stamp would make two runs of one seed differ; the save file keeps it.
    record.erase("SaveTime");
    return record;
  });
}

void GameRunner::InstallSdks(engine::PlatformServices& services) {
  // The outside SDKs' local stand-ins; the engine delivers their answers on the main thread.
  engine::Engine& e = *engine_;
  const auto& settings = services.GetSettings();
  const auto& folder = services.Data().Path();
  auto mediation = sdk::MediationSdk::Options::FromSettings(settings, e.Logger());
  mediation.seed = options_.seed;
  e.AddSystem<sdk::MediationSdk>(e, mediation);
  e.AddSystem<sdk::AttributionSdk>(e, folder);
  e.AddSystem<sdk::AnalyticsSdk>(e, folder, sdk::AnalyticsSdk::Options::FromSettings(settings, e.Logger()));
  e.AddSystem<sdk::SocialSdk>(e, sdk::SocialSdk::Options::FromSettings(settings, e.Logger()));
}

GameRunner::~GameRunner() {
  FinishWebRequests();
  // The report listens to the engine, so it goes first.
  report_.reset();
  engine_.reset();
}

void GameRunner::AttachLogSinks() {
  if (options_.logFile) {
    logFile_.open(*options_.logFile, std::ios::app);
    if (!logFile_) std::cerr << "freezeline: cannot open log file " << *options_.logFile << "\n";
  }
  engine_->Logger().AddSink([this](const engine::LogEntry& e) {
    const std::string line = std::string("[") + engine::Log::LevelName(e.level) + "] " + e.text + "\n";
    // A balance run prints its own figures; the races' log lines would bury them.
    if (!options_.balance) (e.level == engine::LogLevel::Info ? std::cout : std::cerr) << line;
    if (logFile_) logFile_ << line << std::flush;
  });
}

int64_t GameRunner::HeadlessFrameLimit() const {
  if (options_.frames) return *options_.frames;
  if (options_.seconds) return static_cast<int64_t>(std::llround(*options_.seconds / kHeadlessFrame));
  // Races end the run themselves; the cap only stops a run whose races never end.
  if (options_.races) return *options_.races * kFramesPerRaceCap;
  return kDefaultHeadlessFrames;
}

std::optional<std::string> GameRunner::CheckCatalogue(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return "the level catalogue " + file.string() + " is missing";
  const auto text = engine::ReadWholeFile(file);
  if (!text) return "the level catalogue " + file.string() + " cannot be read";
  try {
    MapCatalogue::Parse(*text);
  } catch (const std::exception& e) {
    return "the level catalogue " + file.string() + " is malformed: " + e.what();
  }
  return std::nullopt;
}

void GameRunner::FinishWebRequests() {
  // The last level event of a run is often still on its way when the game quits.
  if (auto* web = engine_ ? engine_->GetSystem<engine::WebRequests>() : nullptr) web->FinishAtQuit();
}

int GameRunner::Run() {
  engine_->LoadSceneNow(static_cast<int>(SceneIndex::Boot));
  if (options_.showPromo) {
    engine::GameObject& showcase = engine_->CreateGameObject("PromoShowcase");
    engine_->DontDestroyOnLoad(showcase);
    showcase.AddComponent<PromoShowcase>().kind = *options_.showPromo;
  }
  RaceAutoPlayer* autoPlayer = MakeAutoPlayer();
  if (!options_.headless) {
    if (auto exitCode = RunWindowed()) return *exitCode;
    if (!autoPlayer) {
      // No display and nobody at the controls: the automatic player races once instead.
      options_.autoplay = "careful";
      if (!options_.races && !options_.frames && !options_.seconds) options_.races = 1;
      autoPlayer = MakeAutoPlayer();
    }
  }
  const int64_t limit = HeadlessFrameLimit();
  while (framesRun_ < limit && !engine_->QuitRequested()) {
    clock_.Advance(kHeadlessFrame);
    engine_->Frame();
    ++framesRun_;
    // A race counts once its scene has gone after the exit, so its reward is paid and saved.
    if (autoPlayer && options_.races && autoPlayer->racesEnded >= *options_.races) break;
  }
  FinishWebRequests();
  if (options_.report) {
    try {
      report_->Write(*options_.report);
    } catch (const std::exception& e) {
      std::cerr << "freezeline: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

RaceAutoPlayer* GameRunner::MakeAutoPlayer() {
  if (!options_.autoplay) return nullptr;
  engine::GameObject& object = engine_->CreateGameObject("AutoPlayer");
  engine_->DontDestroyOnLoad(object);
  auto& player = object.AddComponent<RaceAutoPlayer>();
  player.mode = *options_.autoplay == "reckless" ? RaceAutoPlayer::Mode::reckless : RaceAutoPlayer::Mode::careful;
  player.takeContinue = options_.takeContinue;
  player.doubleReward = options_.doubleReward;
  auto& home = object.AddComponent<HomeAutoPlayer>();
  home.shop = options_.shop;
  auto& candy = object.AddComponent<CandyAutoPlayer>();
  candy.doubleReward = options_.doubleReward;
  engine::Ref<RaceAutoPlayer> ref(player);
  const uint64_t seed = options_.seed;
  report_->AddSection("races", [ref, seed] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (auto* p = ref.Get())
      for (auto entry : p->races) {
        entry["seed"] = seed;
        list.push_back(std::move(entry));
      }
    return list;
  });
  engine::Ref<CandyAutoPlayer> candyRef(candy);
  report_->AddSection("candy", [candyRef] {
    auto* p = candyRef.Get();
    return p ? nlohmann::ordered_json(p->candies) : nlohmann::ordered_json::array();
  });
  engine::Ref<HomeAutoPlayer> homeRef(home);
  report_->AddSection("homeVisits", [homeRef] {
    auto* p = homeRef.Get();
    return p ? nlohmann::ordered_json(p->visits) : nlohmann::ordered_json::array();
  });
  return &player;
}

std::optional<int> GameRunner::RunWindowed() {
  engine::WindowAppOptions window;
  window.width = options_.windowWidth;
  window.height = options_.windowHeight;
  // Fixed 1/60 s frames paced by the display: the same run as headless, seen.
  window.fixedClock = &clock_;
  window.assetsDir = FREEZELINE_ASSETS_DIR;
  if (auto* platform = engine_->GetSystem<engine::PlatformServices>())
    window.graphics = engine::ParseGraphicsQuality(platform->GetSettings().Get("graphics"), engine_->Logger());
  if (options_.screenshot) {
    window.screenshotPath = *options_.screenshot;
    window.screenshotSeconds = options_.screenshotAt;
  }
  const auto result = engine::WindowApp(*engine_, window).Run();
  if (result.status != engine::WindowAppStatus::NoDisplay) {
    if (!result.message.empty()) std::cerr << "freezeline: " << result.message << "\n";
    return result.exitCode;
  }
  std::cout << "freezeline: no display (" << result.message << "); playing headless instead\n";
  return std::nullopt;
}
