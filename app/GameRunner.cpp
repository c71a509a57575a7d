#include "app/GameRunner.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/PromoShowcase.h"
#include "content/GameScenes.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/SocialSdk.h"
#include "src/candy/CandyAutoPlayer.h"
#include "src/home/HomeAutoPlayer.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/race/RaceWatcher.h"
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
  report_ = std::make_unique<HeadlessReport>(*engine_, KeepsRecord());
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

namespace {

// Why the file cannot be written where the run would write it; empty when it can. A file written
// beside itself and renamed (the report) needs a folder that takes new files.
std::optional<std::string> WhyUnwritable(const std::filesystem::path& file, bool renamedIntoPlace) {
  std::error_code ec;
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (!std::filesystem::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
  if (std::filesystem::is_directory(file, ec)) return std::string("it is a folder");
  const bool newFileNeeded = renamedIntoPlace || ::access(file.c_str(), F_OK) != 0;
  if (newFileNeeded && ::access(folder.c_str(), W_OK | X_OK) != 0)
    return "its folder " + folder.string() + " cannot be written to";
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) return std::string("it cannot be written to");
  return std::nullopt;
}

}  // namespace

void GameRunner::AttachLogSinks() {
  if (options_.logFile) {
    if (const auto why = WhyUnwritable(*options_.logFile, false)) throw GameOptionsError("--log-file " + *options_.logFile + ": " + *why);
    logFile_.open(*options_.logFile, std::ios::app);
    if (!logFile_) throw GameOptionsError("--log-file " + *options_.logFile + ": cannot be opened");
  }
  if (options_.report) {
    if (const auto why = WhyUnwritable(*options_.report, true)) throw GameOptionsError("--report " + *options_.report + ": " + *why);
  }
  engine_->Logger().AddSink([this](const engine::LogEntry& e) {
    const std::string line = std::string("[") + engine::Log::LevelName(e.level) + "] " + e.text + "\n";
    if (e.level == engine::LogLevel::Warning) ++warnings_;
    if (e.level == engine::LogLevel::Error) ++errors_;
    // A balance run prints its own figures; the races' log lines would bury them. Information
    // lines (a whole catalogue among them) are for --verbose and the log file.
    const bool show = !options_.balance && (options_.verbose || e.level != engine::LogLevel::Info);
    if (show) (e.level == engine::LogLevel::Info ? std::cout : std::cerr) << line;
    if (logFile_) logFile_ << line << std::flush;
  });
}

int GameRunner::Finish(int exitCode) {
  auto* data = DataController::Instance();
  // The last save failed: try once more, and never end a run with lost progress as a success.
  const bool saved = !data || !data->UnsavedProgress() || data->SaveData();
  if (!saved) exitCode = exitCode == 0 ? 1 : exitCode;
  if (options_.balance) return exitCode;
  // Windowed play runs its frames inside the window's loop; the engine counts them all.
  std::cout << "freezeline: " << engine_->Time().frameCount << " frames";
  if (autoPlayer_) std::cout << ", " << autoPlayer_->racesEnded << " races";
  std::cout << "; " << warnings_ << " warnings, " << errors_ << " errors";
  if (data) std::cout << (saved ? "; progress saved in " : "; progress NOT saved in ") << data->dataPath;
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) == 0) std::cout << "; peak memory " << usage.ru_maxrss << " kB";
  std::cout << "\n";
  if (!saved) std::cerr << "freezeline: the last progress could not be saved (see the errors above)\n";
  return exitCode;
}

int64_t GameRunner::HeadlessFrameLimit() const {
  if (options_.frames) return *options_.frames;
  // A sliver of a second still plays one frame.
  if (options_.seconds) return std::max<int64_t>(1, std::llround(*options_.seconds / kHeadlessFrame));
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
  autoPlayer_ = autoPlayer;
  if (!autoPlayer && KeepsRecord()) WatchRaces();
  if (!options_.headless) {
    if (auto exitCode = RunWindowed()) {
      FinishWebRequests();
      return Finish(WriteReport(*exitCode));
    }
    if (options_.screenshot) {
      std::cerr << "freezeline: no display, so the screenshot " << *options_.screenshot << " cannot be taken\n";
      return Finish(1);
    }
    if (!autoPlayer) {
      // No display and nobody at the controls: the automatic player races once instead (its
      // account of the races replaces the watcher's).
      options_.autoplay = "careful";
      if (!options_.races && !options_.frames && !options_.seconds) options_.races = 1;
      autoPlayer = MakeAutoPlayer();
      autoPlayer_ = autoPlayer;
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
  return Finish(WriteReport(0));
}

int GameRunner::WriteReport(int exitCode) {
  if (!options_.report) return exitCode;
  try {
    report_->Write(*options_.report);
  } catch (const std::exception& e) {
    std::cerr << "freezeline: " << e.what() << "\n";
    return exitCode == 0 ? 1 : exitCode;
  }
  return exitCode;
}

void GameRunner::WatchRaces() {
  engine::GameObject& object = engine_->CreateGameObject("RaceWatcher");
  engine_->DontDestroyOnLoad(object);
  engine::Ref<RaceWatcher> ref(object.AddComponent<RaceWatcher>());
  report_->AddSection("races", [ref] {
    auto* watcher = ref.Get();
    return watcher ? watcher->Races() : nlohmann::ordered_json::array();
  });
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
  // Without a reader each player keeps only its latest entry (the race's own one a balance run reads).
  player.keepEveryRecord = home.keepEveryRecord = candy.keepEveryRecord = KeepsRecord();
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
