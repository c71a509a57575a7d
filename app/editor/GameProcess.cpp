/*
 * Spawns a child program with its output sent to a log, then tracks it by one process id until it
 * is reaped. Wait and Ended both reap and set ended_, after which Signal does nothing, while
 * WaitExited only watches for the exit. The destructor stops and reaps a child that still runs.
 */
#include "app/editor/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

GameProcess::GameProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& logFile) {
  std::vector<std::string> words{binary.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken once words is complete, since a growing vector would move the strings they
  // point into.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = logFile.string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the open above: stderr copies whatever stdout refers to at this point.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start the game " + binary.string() + ": " + std::strerror(error));
  }
}

GameProcess::~GameProcess() {
  if (pid_ <= 0 || Ended()) return;
  ::kill(pid_, SIGTERM);
  // Up to 50 polls 20 ms apart give the child about a second to leave before SIGKILL.
  for (int i = 0; i < 50 && !Ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!Ended()) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

int GameProcess::Wait() {
  while (!ended_) {
    if (::waitpid(pid_, &status_, 0) == pid_) {
      ended_ = true;
    } else if (errno != EINTR) {
      ended_ = true;
      status_ = 0;
      return 127;
    }
  }
  // An exit code of 3 returns 3; death by SIGKILL, number 9, returns 128 + 9 = 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void GameProcess::WaitExited() {
  siginfo_t info{};
  while (!ended_ && ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
}

bool GameProcess::Ended() {
  if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return ended_;
}

void GameProcess::Signal(int signal) {
  // kill takes ids of 0 and below as groups of processes, so only a positive one may reach it.
  if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

std::filesystem::path GameProcess::BesideThisProgram() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path(error) : self.parent_path()) / "freezeline";
}
