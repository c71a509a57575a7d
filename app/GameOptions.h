#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// What the game binary was asked to do, read from its command line.
struct GameOptions {
  bool help = false;
  bool headless = false;
  bool verbose = false;                ///< every log line on the console, not only warnings and errors
  std::optional<std::string> dataDir;  ///< overrides the private data folder
  uint64_t seed = 1;                   ///< seeds the engine's random source
  std::optional<int64_t> frames;       ///< headless run length in frames
  std::optional<double> seconds;       ///< headless run length in game seconds (1/60 s frames)
  std::optional<std::string> logFile;  ///< every log line is also appended here
  std::optional<std::string> report;   ///< headless: the run's JSON report is written here
  /// Keeps the run's record (scenes, log, every automatic player's entry) for GameRunner::Report()
  /// without a report file: for callers that read it in the process. Not a command-line flag.
  bool keepRecord = false;
  int windowWidth = 540;               ///< window size in screen points (--window WxH)
  int windowHeight = 960;
  std::optional<std::string> screenshot;  ///< a PNG of the frame is written here, then the game exits
  double screenshotAt = 0.0;              ///< seconds of play before the screenshot
  std::vector<std::string> settings;   ///< "key=value" overrides of the settings file
  std::optional<std::string> script;   ///< timed input actions played into the game
  std::optional<std::string> autoplay;  ///< the automatic player: "careful" or "reckless"
  bool takeContinue = false;            ///< the automatic player watches the continue video (--continue yes)
  bool doubleReward = false;            ///< the automatic player doubles the reward (--reward double)
  bool shop = false;                    ///< the automatic player buys a character at home (--shop yes)
  std::optional<int64_t> races;         ///< headless: stop after this many races have ended
  bool balance = false;                 ///< plays every level of the range runs times and prints the figures
  int levelFirst = 1;                   ///< --levels A-B: first level of the balance run
  int levelLast = 20;                   ///< last level of the balance run
  int runs = 1;                         ///< races per level of the balance run
  int jobs = 1;                         ///< races of the balance run played at once, each in its own process
  std::optional<std::string> catalogue;  ///< the level catalogue is read from this file (--catalogue)
  std::optional<int> level;             ///< every race plays the catalogue level with this LevelID (--level)
  std::optional<std::string> showPromo;  ///< "video" or "image": opens the campaign's view at home

  /// Parses the arguments after the program name. Throws GameOptionsError on an unknown flag, a
  /// missing value or a value that does not parse.
  static GameOptions Parse(const std::vector<std::string>& args);
  /// The text printed by --help.
  static std::string Usage();
};

/// A command line the game cannot run with; the binary prints it and exits with code 2.
struct GameOptionsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
