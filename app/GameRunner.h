#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "app/HeadlessReport.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScriptParser.h"
#include "engine/platform/PlatformServices.h"

class RaceAutoPlayer;

/// Sets the engine up for the game and runs it: headless on a manual clock of 1/60 s frames, or
/// (once the window exists) in real time.
class GameRunner {
public:
  /// Sets the game up; script holds the timed input actions to play, if any.
  explicit GameRunner(const GameOptions& options, std::vector<engine::InputScriptAction> script = {});
  ~GameRunner();

  /// Why a level catalogue given on the command line cannot be raced (missing, not a file,
  /// malformed), or nothing when it can.
  static std::optional<std::string> CheckCatalogue(const std::filesystem::path& file);

  /// Runs the game to its end; returns the process exit code.
  int Run();
  engine::Engine& GetEngine() { return *engine_; }
  /// The run's record; its scenes, log and per-race entries are kept only when KeepsRecord().
  HeadlessReport& Report() { return *report_; }
  /// Whether anything will read the run's record: a report file, or a caller that asked for it.
  /// Otherwise nothing of it grows from race to race.
  bool KeepsRecord() const { return options_.report.has_value() || options_.keepRecord; }
  /// Frames run so far.
  int64_t FramesRun() const { return framesRun_; }

  static constexpr double kHeadlessFrame = 1.0 / 60.0;
  static constexpr int64_t kDefaultHeadlessFrames = 600;
  static constexpr int64_t kFramesPerRaceCap = 60 * 60 * 10;  ///< ten minutes of frames per race

private:
  /// The automatic player of --autoplay, kept across scenes; nullptr without the flag.
  RaceAutoPlayer* MakeAutoPlayer();
  /// The race account of runs without the automatic player: the "races" section of the report.
  void WatchRaces();
  /// Writes the report when asked for; a report that cannot be written fails a run that succeeded.
  int WriteReport(int exitCode);
  int64_t HeadlessFrameLimit() const;
  /// Plays in a window; empty when there is no display, so the caller plays headless.
  std::optional<int> RunWindowed();
  /// Opens the log file and checks the report can be written, before anything runs; throws
  /// GameOptionsError naming the option when either cannot. Attaches the console and file sinks.
  void AttachLogSinks();
  /// Ends the run: retries a failed save (a run whose progress is not on disk does not exit 0) and
  /// prints the summary line. Returns the exit code.
  int Finish(int exitCode);
  /// Gives the requests still in flight their grace time at quit.
  void FinishWebRequests();
  void InstallSdks(engine::PlatformServices& services);

  GameOptions options_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<HeadlessReport> report_;
  std::ofstream logFile_;
  int64_t framesRun_ = 0;
  RaceAutoPlayer* autoPlayer_ = nullptr;
  int warnings_ = 0;
  int errors_ = 0;
};
