#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

/// The game binary run as a child of the editor: the playtest's headless races and the window
/// that plays a level. Stopped only by its own process id.
class GameProcess {
public:
  /// Starts binary with args, its output appended to logFile; throws std::runtime_error when it
  /// cannot start.
  GameProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
              const std::filesystem::path& logFile);
  /// Stops the process (SIGTERM, then SIGKILL after a moment) if it still runs, and reaps it.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Waits for the end; the exit code, or 128 + the signal that ended it.
  int Wait();
  /// Waits until it has exited, without reaping it: until Wait, its id stays its own.
  void WaitExited();
  /// Whether it has ended (reaped without blocking).
  bool Ended();
  /// Sends a signal to this process alone, unless it has been reaped; safe from another thread.
  void Signal(int signal);
  pid_t Id() const { return pid_; }

  /// The game binary next to the running editor binary.
  static std::filesystem::path BesideThisProgram();

private:
  pid_t pid_ = -1;
  int status_ = 0;
  std::atomic<bool> ended_ = false;
};
