/*
 * Turns a list of command-line arguments into a filled GameOptions, or throws GameOptionsError
 * with a message naming the trouble. Parse walks the list from left to right, looks each name up
 * in a table, fetches a value where the entry wants one and hands it to the entry's function.
 * Those functions check the text through the small parsers above the table and write straight into
 * the options. Rules that span two options are checked after the walk, so they hold whatever the
 * order of the arguments. The help text is separate from the table and is kept in step by hand.
 */
#include "app/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

// More balance workers than this would only crowd any machine the game runs on.
constexpr int64_t kMostJobs = 256;

// The most races, runs or frames a run is asked for, and the longest run in seconds: far past any
// real use, and small enough that frame counts and race caps stay exact in 64 bits.
constexpr int64_t kMostCount = 1000000;
constexpr int64_t kMostFrames = 1000000000;
// ParsePositive's error and the help text spell this limit out as digits, so a change here has to
// be made there too. At 60 frames a second it comes to 60000000 frames, well under kMostFrames.
constexpr double kMostSeconds = 1000000.0;

// A value quoted back in an error: an absurd one may be megabytes long.
std::string Quoted(const std::string& text) {
  constexpr size_t kLongest = 40;
  // A text of 40 bytes is quoted whole; one of 41 comes out as its first 40 followed by three
  // dots.
  return "'" + (text.size() > kLongest ? text.substr(0, kLongest) + "..." : text) + "'";
}

// Both bounds are inclusive. from_chars skips no blanks and takes no plus sign, so " 5" and "+5"
// are refused, as is a number too large for 64 bits.
int64_t ParseInteger(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars succeeds on a leading number alone: "12x" gives 12 with end at the x. Comparing end
  // with the end of the text is what refuses it.
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw GameOptionsError(flag + " needs a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max) + ", not " + Quoted(text));
  return value;
}

// stod reports how many characters it used, and anything left over fails the check, so "2.5s" is
// refused while "2.5" and "1e3" pass.
double ParsePositive(const std::string& flag, const std::string& text) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    // For empty text zero equals the text's size, so the length check alone would let it through;
    // value is then still 0 and fails the positive test.
    used = 0;
  }
  // "nan" parses, and comparisons with it are false, so without isfinite it would slip past both
  // range tests.
  if (used != text.size() || !std::isfinite(value) || value <= 0 || value > kMostSeconds)
    throw GameOptionsError(flag + " needs a positive number up to 1000000, not " + Quoted(text));
  return value;
}

// Only checks and returns nothing, since the caller stores the text itself and not the number.
void CheckProbability(const std::string& flag, const std::string& text) {
  size_t used = 0;
  // Starts outside the range so that empty text, which passes the length test with used at 0,
  // still fails.
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is refused.
  if (used != text.size() || !(value >= 0.0 && value <= 1.0))
    throw GameOptionsError(flag + " needs always, never or a probability from 0 to 1, not " + Quoted(text));
}

// Splits at the first x: "540x960" gives 540 and 960. A missing side is empty text and a second x
// stays in the height, and ParseInteger refuses both.
void ParseWindowSize(const std::string& text, GameOptions& o) {
  const auto x = text.find('x');
  if (x == std::string::npos) throw GameOptionsError("--window needs WIDTHxHEIGHT, not " + Quoted(text));
  // No display is larger; a bigger window fails to open and must not pass for "no display".
  constexpr int64_t kLargest = 16384;
  o.windowWidth = static_cast<int>(ParseInteger("--window", text.substr(0, x), 64, kLargest));
  o.windowHeight = static_cast<int>(ParseInteger("--window", text.substr(x + 1), 64, kLargest));
}

// Splits at the first dash, so "3-7" gives 3 and 7, while a leading minus leaves the first part
// empty and is refused.
void ParseLevels(const std::string& text, GameOptions& o) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) throw GameOptionsError("--levels needs FIRST-LAST, not " + Quoted(text));
  constexpr int64_t kMostLevels = 100000;
  constexpr int64_t kAny = std::numeric_limits<int64_t>::max();
  // A level past kMostLevels is lowered to it instead of refused: "1-200000" becomes 1 to 100000.
  // The cap comes before the cast, so the number fits an int, and the balance run's loop can step
  // past the last level without overflow.
  o.levelFirst = static_cast<int>(std::min(ParseInteger("--levels", text.substr(0, dash), 1, kAny), kMostLevels));
  o.levelLast = static_cast<int>(std::min(ParseInteger("--levels", text.substr(dash + 1), 1, kAny), kMostLevels));
  if (o.levelLast < o.levelFirst) throw GameOptionsError("--levels needs FIRST-LAST with FIRST <= LAST");
}

// How Parse treats one option: takesValue decides whether a value is required or forbidden, and
// apply receives the text, which is empty for an option without one. apply may throw
// GameOptionsError.
struct Flag {
  bool takesValue;
  std::function<void(GameOptions&, const std::string&)> apply;
};

// Built on the first call and shared from then on; the functions capture nothing, so no state
// passes from one parse to the next. A new option needs an entry here and its own lines in Usage.
const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--help", {false, [](GameOptions& o, const std::string&) { o.help = true; }}},
      {"--headless", {false, [](GameOptions& o, const std::string&) { o.headless = true; }}},
      {"--verbose", {false, [](GameOptions& o, const std::string&) { o.verbose = true; }}},
      {"--data-dir", {true, [](GameOptions& o, const std::string& v) { o.dataDir = v; }}},
      {"--seed",
       {true, [](GameOptions& o, const std::string& v) {
          // ParseInteger works in signed 64 bits, so seeds stop at the largest int64_t although
          // the cast is to an unsigned type.
          o.seed = static_cast<uint64_t>(ParseInteger("--seed", v, 0, std::numeric_limits<int64_t>::max()));
        }}},
      {"--frames",
       {true, [](GameOptions& o, const std::string& v) { o.frames = ParseInteger("--frames", v, 1, kMostFrames); }}},
      {"--seconds", {true, [](GameOptions& o, const std::string& v) { o.seconds = ParsePositive("--seconds", v); }}},
      {"--log-file", {true, [](GameOptions& o, const std::string& v) { o.logFile = v; }}},
      {"--report", {true, [](GameOptions& o, const std::string& v) { o.report = v; }}},
      {"--window", {true, [](GameOptions& o, const std::string& v) { ParseWindowSize(v, o); }}},
      {"--script", {true, [](GameOptions& o, const std::string& v) { o.script = v; }}},
      {"--screenshot", {true, [](GameOptions& o, const std::string& v) { o.screenshot = v; }}},
      {"--screenshot-at",
       {true, [](GameOptions& o, const std::string& v) { o.screenshotAt = ParsePositive("--screenshot-at", v); }}},
      {"--ads-fill", {true, [](GameOptions& o, const std::string& v) {
                        if (v != "always" && v != "never") CheckProbability("--ads-fill", v);
                        // Goes into the same list as --set, in command-line order, with the text
                        // unchanged: "0.25" becomes "ads_fill=0.25".
                        o.settings.push_back("ads_fill=" + v);
                      }}},
      {"--offline", {false, [](GameOptions& o, const std::string&) { o.settings.push_back("offline=true"); }}},
      {"--autoplay", {true, [](GameOptions& o, const std::string& v) {
                        if (v != "careful" && v != "reckless")
                          throw GameOptionsError("--autoplay needs careful or reckless, not " + Quoted(v));
                        o.autoplay = v;
                      }}},
      {"--continue", {true, [](GameOptions& o, const std::string& v) {
                        if (v != "yes" && v != "no") throw GameOptionsError("--continue needs yes or no, not " + Quoted(v));
                        // Only "yes" and "no" get past the check, so anything but "yes" here means
                        // no.
                        o.takeContinue = v == "yes";
                      }}},
      {"--reward", {true, [](GameOptions& o, const std::string& v) {
                      if (v != "collect" && v != "double")
                        throw GameOptionsError("--reward needs collect or double, not " + Quoted(v));
                      o.doubleReward = v == "double";
                    }}},
      {"--shop", {true, [](GameOptions& o, const std::string& v) {
                    if (v != "yes" && v != "no") throw GameOptionsError("--shop needs yes or no, not " + Quoted(v));
                    o.shop = v == "yes";
                  }}},
      {"--races", {true, [](GameOptions& o, const std::string& v) { o.races = ParseInteger("--races", v, 1, kMostCount); }}},
      {"--balance", {false, [](GameOptions& o, const std::string&) { o.balance = true; }}},
      {"--levels", {true, [](GameOptions& o, const std::string& v) { ParseLevels(v, o); }}},
      {"--runs", {true, [](GameOptions& o, const std::string& v) {
                    // Zero is an error but a huge count is lowered: 5000000 becomes 1000000.
                    // --races, in contrast, refuses a count above the same limit.
                    o.runs = static_cast<int>(
                        std::min(ParseInteger("--runs", v, 1, std::numeric_limits<int64_t>::max()), kMostCount));
                  }}},
      {"--jobs", {true, [](GameOptions& o, const std::string& v) {
                    o.jobs = static_cast<int>(std::min<int64_t>(ParseInteger("--jobs", v, 1, std::numeric_limits<int64_t>::max()), kMostJobs));
                  }}},
      {"--catalogue", {true, [](GameOptions& o, const std::string& v) { o.catalogue = v; }}},
      {"--level", {true, [](GameOptions& o, const std::string& v) {
                     // Accepts 0, unlike --levels, which starts at 1, and lowers large numbers to
                     // kMostCount before narrowing to int.
                     o.level = static_cast<int>(
                         std::min(ParseInteger("--level", v, 0, std::numeric_limits<int64_t>::max()), kMostCount));
                   }}},
      {"--show-promo", {true, [](GameOptions& o, const std::string& v) {
                          if (v != "video" && v != "image")
                            throw GameOptionsError("--show-promo needs video or image, not " + Quoted(v));
                          o.showPromo = v;
                        }}},
      {"--set", {true, [](GameOptions& o, const std::string& v) {
                   if (v.find('=') == std::string::npos) throw GameOptionsError("--set needs key=value");
                   o.settings.push_back(v);
                 }}},
  };
  return flags;
}

}  // namespace

// Expects the arguments without the program's name, which would be looked up as an option and
// refused. --help does not end the walk, so a bad argument after it still throws.
GameOptions GameOptions::Parse(const std::vector<std::string>& args) {
  GameOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    const auto eq = name.find('=');
    // rfind from position 0 tests the prefix alone.
    const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
    if (inlineValue) {
      // The value must be taken before name is cut short, or it would be lost. Only the first
      // equals sign splits: "--set=graphics=low" gives the name "--set" and the value
      // "graphics=low".
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto it = Flags().find(name);
    if (it == Flags().end()) throw GameOptionsError("unknown option " + Quoted(args[i]) + " (try --help)");
    // "--report=" counts as a value given, though empty, so the next argument is left alone.
    if (it->second.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) throw GameOptionsError(name + " needs a value");
      // Moves i on so that the loop does not read the value as an option; it is taken as it
      // stands, even when it begins with dashes.
      value = args[++i];
    } else if (!it->second.takesValue && inlineValue) {
      throw GameOptionsError(name + " takes no value");
    }
    // A repeated option overwrites its earlier value, except those that append to settings, where
    // all are kept in order.
    it->second.apply(options, value);
  }
  if (options.frames && options.seconds) throw GameOptionsError("give --frames or --seconds, not both");
  // A headless run draws nothing, so there would be no picture to write.
  if (options.screenshot && options.headless)
    throw GameOptionsError("--screenshot needs a window; it cannot be used with --headless");
  return options;
}

// The limits and defaults in this text are typed out, such as 1000000000 for --frames and 64 to
// 16384 for --window, and do not follow the constants above.
std::string GameOptions::Usage() {
  return "usage: freezeline [options]\n"
         "  --help             show this text\n"
         "  --headless         run without a window, on a manual clock (1/60 s frames)\n"
         "  --verbose          show every log line on the console, not only warnings, errors and\n"
         "                     the closing summary (--log-file always gets every line)\n"
         "  --data-dir DIR     keep the save file and preferences in DIR\n"
         "  --seed N           seed of the random source (default 1)\n"
         "  --frames N         headless: stop after N frames (at most 1000000000)\n"
         "  --seconds S        headless: stop after S seconds of frames (at most 1000000)\n"
         "  --log-file FILE    also append every log line to FILE\n"
         "  --report FILE      write a JSON report of the run to FILE at its end (the same seed gives\n"
         "                     the same report: its gameData leaves out SaveTime, the device clock)\n"
         "  --window WxH       window size in screen points (default 540x960; 64 to 16384 each)\n"
         "  --script FILE      play the timed input actions in FILE (clicks, touches, keys)\n"
         "  --autoplay MODE    an automatic player races: careful (stops on red) or reckless\n"
         "  --continue yes|no  whether the automatic player takes the continue video (default no)\n"
         "  --reward collect|double  the win button the automatic player presses (default collect)\n"
         "  --shop yes|no      whether the automatic player buys the first character it can afford\n"
         "                     at home before playing (default no)\n"
         "  --races K          headless: stop once K races have ended (at most 1000000)\n"
         "  --screenshot FILE  write a PNG of the frame to FILE, then exit (needs a window)\n"
         "  --screenshot-at S  seconds of play before the screenshot (default 0)\n"
         "  --ads-fill F       adverts: always (default), never, or a fill probability 0..1\n"
         "  --catalogue FILE   read the level catalogue from FILE instead of the packed one\n"
         "  --level N          every race plays the catalogue level whose LevelID is N\n"
         "  --offline          play as if the device had no internet: nothing is sent, cached\n"
         "                     campaigns are used, level events are dropped\n"
         "  --set KEY=VALUE    override a setting (campaign_host=http://127.0.0.1:PORT and\n"
         "                     event_api_host=... point the game at a local freezeline-services;\n"
         "                     graphics=low leaves out shadows and the sky for weak devices)\n"
         "  --show-promo video|image  at home, open the cached campaign's video or full-screen picture\n"
         "                     (start freezeline-services with the sample campaign and set campaign_host)\n"
         "  --balance          play every level of --levels (default 1-20) --runs times (default 1)\n"
         "                     with the careful automatic player and print each level's figures\n"
         "  --jobs N           balance: play N races at once, each in its own process (default 1)\n"
         "  --levels A-B       balance: the levels to play\n"
         "  --runs N           balance: races per level\n";
}
