#pragma once

// Child processes for the window tests: an X server of the test's own (Xvfb) and the game or the
// editor run on it, each stopped and reaped by its own process id.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

inline std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// argv / envp arrays built before fork, so the child only calls what is safe after a fork.
struct ExecArgs {
  explicit ExecArgs(std::vector<std::string> words) : strings(std::move(words)) {
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
  std::vector<std::string> strings;
  std::vector<char*> pointers;
};

// A child process; sent stopSignal and reaped by its id if it still runs when the object goes.
class GameProcess {
public:
  // Runs program with args and env in folder, its output appended to logFile. keepFd stays
  // open in the child (all else it inherits is closed on exec where marked so).
  GameProcess(const fs::path& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env, const fs::path& folder, const fs::path& logFile,
               int stopSignal, int keepFd = -1)
      : stopSignal_(stopSignal) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    ExecArgs a(argv), e(env);
    const std::string dir = folder.string(), log = logFile.string();
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (logFd >= 0) {
        ::dup2(logFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
      }
      if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execve(a.pointers[0], a.pointers.data(), e.pointers.data());
      ::_exit(127);
    }
    if (logFd >= 0) ::close(logFd);
  }
  ~GameProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, stopSignal_);
    ::waitpid(pid_, nullptr, 0);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits for the process to end; its exit code, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

private:
  int stopSignal_;
  pid_t pid_ = -1;
};

// An X server for the test alone, on the first free display; it writes the display's number to
// a pipe once it takes connections. Stopped by its process id when the object goes.
class XvfbDisplay {
public:
  XvfbDisplay(const fs::path& xvfb, const fs::path& folder, int width = 540, int height = 960) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const std::vector<std::string> args{"-displayfd", std::to_string(fds[1]), "-screen", "0",
                                        std::to_string(width) + "x" + std::to_string(height) + "x24",
                                        "-nolisten", "tcp"};
    server_.emplace(xvfb, args, std::vector<std::string>{}, folder, folder / "xvfb.log", SIGTERM, fds[1]);
    ::close(fds[1]);
    // Blocks until the number is written, or until the server exits and the pipe closes.
    std::string text;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') text += c;
    ::close(fds[0]);
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + text;
  }

  // ":N", or empty when the server did not start.
  const std::string& Display() const { return display_; }

private:
  std::optional<GameProcess> server_;
  std::string display_;
};

// The environment for the game: this one's, with the display set and the picture going to X
// (an off-screen SDL driver a test in this process chose is left out).
inline std::vector<std::string> GameEnvironment(const std::string& display) {
  std::vector<std::string> env;
  std::string asanOptions;
  for (char** entry = environ; *entry; ++entry) {
    const std::string item(*entry);
    const std::string name = item.substr(0, item.find('='));
    if (name == "ASAN_OPTIONS")
      asanOptions = item.substr(name.size() + 1) + ":";
    else if (name != "DISPLAY" && name != "SDL_VIDEODRIVER" && name != "SDL_AUDIODRIVER" &&
             name != "MESA_SHADER_CACHE_DISABLE")
      env.push_back(item);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("MESA_SHADER_CACHE_DISABLE=1");
  // A sanitizer build of the game would fail its exit on the GL driver's and D-Bus's blocks,
  // which they keep to the end of the process (the in-process GL tests pause the leak check
  // round them for the same reason); our own code's leaks are checked by the in-process tests.
  env.push_back("ASAN_OPTIONS=" + asanOptions + "detect_leaks=0");
  return env;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
