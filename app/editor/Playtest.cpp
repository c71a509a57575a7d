/*
 * Runs a series of single-race game processes on a background thread and gathers their reports
 * into one set of figures. Run writes the catalogue to a temporary folder, then calls RaceOnce for
 * each seed and publishes a copy of the figures after each success. mutex_ guards the figures and
 * error read by other threads, while race_ has its own mutex so that Stop can signal the current
 * game. The first failure ends the series.
 */
#include "app/editor/Playtest.h"

#include <signal.h>
#include <unistd.h>

#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/editor/GameProcess.h"
#include "engine/platform/AtomicFile.h"
#include "src/state/MapCatalogue.h"

namespace fs = std::filesystem;

Playtest::~Playtest() { Stop(); }

void Playtest::Start(Options options) {
  // Joins any earlier thread first: assigning to a std::thread that is still joinable terminates
  // the program.
  Stop();
  stop_ = false;
  done_ = 0;
  total_ = options.seeds;
  levelId_ = options.levelId;
  {
    std::lock_guard lock(mutex_);
    figures_.reset();
    error_.clear();
  }
  // Set before the thread exists, so it can't overwrite the false that Run stores at its end.
  running_ = true;
  thread_ = std::thread([this, options = std::move(options)]() mutable { Run(std::move(options)); });
}

void Playtest::Stop() {
  // Set before the kill, so Run sees the failed race as a stop and not as a fault.
  stop_ = true;
  {
    std::lock_guard lock(race_.mutex);
    if (race_.game) race_.game->Signal(SIGKILL);
  }
  // Joins after the lock is released, because RaceOnce needs that mutex to clear the pointer
  // before its thread can finish.
  Wait();
}

void Playtest::Wait() {
  if (thread_.joinable()) thread_.join();
}

float Playtest::Progress() const {
  const int total = total_;
  // With 2 of 5 races done this gives 0.4; before any Start the total is 0 and so is the result.
  return total > 0 ? static_cast<float>(done_) / static_cast<float>(total) : 0.0f;
}

std::optional<BalanceFigures> Playtest::Figures() const {
  std::lock_guard lock(mutex_);
  return figures_;
}

std::string Playtest::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::optional<std::string> Playtest::RaceOnce(const Options& options, uint64_t seed, const fs::path& folder,
                                              const fs::path& catalogueFile, BalanceFigures& figures,
                                              RunningRace* running) {
  std::error_code error;
  fs::create_directories(folder / "data", error);
  const fs::path report = folder / "report.json";
  const fs::path log = folder / "game.log";
  const std::vector<std::string> args{"--headless",    "--autoplay", "careful", "--races", "1",
                                      "--level",       std::to_string(options.levelId),
                                      "--seed",        std::to_string(seed),
                                      "--catalogue",   catalogueFile.string(),
                                      "--data-dir",    (folder / "data").string(),
                                      "--report",      report.string()};
  int exitCode = 0;
  try {
    GameProcess game(options.gameBinary, args, log);
    if (running) {
      std::lock_guard lock(running->mutex);
      running->game = &game;
    }
    // Returns with the child exited but not reaped, so the pointer is withdrawn under the lock
    // while the id still belongs to it. Wait then reaps it, when Stop can no longer reach it.
    game.WaitExited();
    if (running) {
      std::lock_guard lock(running->mutex);
      running->game = nullptr;
    }
    exitCode = game.Wait();
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (exitCode != 0)
    return "the game's race on seed " + std::to_string(seed) + " ended with exit code " + std::to_string(exitCode);
  const auto text = engine::ReadWholeFile(report);
  if (!text) return "the game's race on seed " + std::to_string(seed) + " wrote no report";
  try {
    const auto json = nlohmann::ordered_json::parse(*text);
    // A report without a races entry is treated like an empty list, as a race that did not end.
    const auto races = json.value("races", nlohmann::ordered_json::array());
    if (races.empty()) return "the game's race on seed " + std::to_string(seed) + " did not end";
    for (const auto& race : races) figures.AddRace(race);
  } catch (const std::exception& e) {
    return "the game's report on seed " + std::to_string(seed) + " cannot be read: " + e.what();
  }
  return std::nullopt;
}

void Playtest::Run(Options options) {
  std::error_code error;
  std::random_device source;
  const fs::path root = fs::temp_directory_path(error) /
                        ("freezeline-playtest-" + std::to_string(::getpid()) + "-" + std::to_string(source()));
  fs::create_directories(root, error);
  const fs::path catalogueFile = root / "MapLevels.txt";
  BalanceFigures figures;
  std::string fault;
  try {
    engine::WriteFileAtomically(catalogueFile, MapCatalogue::Write(options.catalogue), false);
  } catch (const std::exception& e) {
    fault = e.what();
  }
  for (int i = 0; fault.empty() && i < options.seeds && !stop_; ++i) {
    // A firstSeed of 1 with 5 seeds runs seeds 1 to 5, each in its own folder.
    const uint64_t seed = options.firstSeed + static_cast<uint64_t>(i);
    if (auto why = RaceOnce(options, seed, root / ("seed" + std::to_string(seed)), catalogueFile, figures, &race_)) {
      if (!stop_) fault = *why;
      break;
    }
    ++done_;
    std::lock_guard lock(mutex_);
    // RaceOnce fills the local copy, so the lock is held only for this assignment and not for a
    // whole race.
    figures_ = figures;
  }
  {
    std::lock_guard lock(mutex_);
    error_ = fault;
  }
  fs::remove_all(root, error);
  // Cleared last: once Running() is false, the error is published and the removal of the temporary
  // folder has been attempted.
  running_ = false;
}
