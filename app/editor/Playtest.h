#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/BalanceRun.h"
#include "src/state/MapData.h"

class GameProcess;

/// The editor's playtest of a level: the game binary races it headless with the edited
/// catalogue, the careful automatic player and the computer racers, once per seed, one race
/// after another on a thread of its own so the editor stays responsive. The figures are those of
/// the balance report.
class Playtest {
public:
  struct Options {
    std::filesystem::path gameBinary;
    std::vector<MapData> catalogue;  ///< the catalogue as it would be saved
    int levelId = 1;                 ///< the level raced
    int seeds = 5;                   ///< races, one per seed
    uint64_t firstSeed = 1;          ///< seeds firstSeed, firstSeed + 1, ...
  };

  Playtest() = default;
  /// Stops a race still running (by its process id) and waits for the thread.
  ~Playtest();
  Playtest(const Playtest&) = delete;
  Playtest& operator=(const Playtest&) = delete;

  /// Starts the races in the background, stopping any earlier playtest first.
  void Start(Options options);
  /// Stops the races; the figures of the races already run are kept.
  void Stop();
  /// Waits until the races are over.
  void Wait();
  bool Running() const { return running_; }
  /// Races over so far, 0 to 1.
  float Progress() const;
  /// The figures of the races run; empty before the first race ends.
  std::optional<BalanceFigures> Figures() const;
  /// Why a race could not be run; empty when all ran.
  std::string Error() const;
  int LevelId() const { return levelId_; }

  /// The race being run, for stopping it from another thread.
  struct RunningRace {
    std::mutex mutex;
    GameProcess* game = nullptr;  ///< set while the game runs and has not been reaped
  };

  /// One race: runs the game and counts the races of its report into figures; the reason when it
  /// could not.
  static std::optional<std::string> RaceOnce(const Options& options, uint64_t seed, const std::filesystem::path& folder,
                                             const std::filesystem::path& catalogueFile, BalanceFigures& figures,
                                             RunningRace* running = nullptr);

private:
  void Run(Options options);

  std::thread thread_;
  std::atomic<bool> running_ = false;
  std::atomic<bool> stop_ = false;
  std::atomic<int> done_ = 0;
  std::atomic<int> total_ = 0;
  RunningRace race_;
  int levelId_ = 0;
  mutable std::mutex mutex_;
  std::optional<BalanceFigures> figures_;
  std::string error_;
};
