// The game in a real window: an X server of the test's own (Xvfb) shows the game binary playing
// the first race from a script, and the script's screenshots are checked pixel by pixel.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptParser.h"
#include "engine/render/TextureImage.h"
#include "tests/support/PictureMeasures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProcess.h"
#include "tests/support/ScriptTimedBoot.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const fs::path kScript = fs::path(FREEZELINE_FIXTURES_DIR) / "scripts" / "race-window.txt";
constexpr int kSeed = 7;  // the script's times are this seed's phases
constexpr int kWidth = 540, kHeight = 960;

// One thing a screenshot must show: pixels near a colour in a part of the picture. The part is
// given as fractions of the picture, so small moves of the camera keep it in.
struct PictureCheck {
  const char* file;
  const char* what;
  glm::ivec3 color;  // RGB 0..255
  int tolerance;     // largest difference per channel
  glm::vec4 region;  // left, top, right, bottom as fractions of the picture
  int minPixels;
  int maxPixels;
  // Only inside the countdown label's board (found by its colour in the region), so nothing
  // else of the digits' colour nearby counts.
  bool onBoard = false;
  // Width over height of the box round the matching pixels (a single digit is narrow, a clock
  // "00:59" is wide); 0 when not checked.
  float minAspect = 0.0f, maxAspect = 0.0f;
  float minHeight = 0.0f;  // of that box, as a fraction of the picture's height (a beam is long)
};

struct Box {
  glm::ivec2 low{1 << 30}, high{-1};  // inclusive; empty while high < low
  bool Empty() const { return high.x < low.x; }
  void Add(glm::ivec2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  glm::ivec2 Size() const { return Empty() ? glm::ivec2(0) : high - low + 1; }
};

struct Match {
  int pixels = 0;
  Box box;
};

Match Matching(const engine::TextureImage& picture, const glm::ivec3& color, int tolerance, const Box& area) {
  Match match;
  for (int y = area.low.y; y <= area.high.y; ++y)
    for (int x = area.low.x; x <= area.high.x; ++x) {
      const glm::ivec3 difference = glm::abs(glm::ivec3(glm::u8vec3(picture.At(x, y))) - color);
      if (std::max({difference.x, difference.y, difference.z}) > tolerance) continue;
      ++match.pixels;
      match.box.Add({x, y});
    }
  return match;
}

// The materials' colours as the lit scene and the UI draw them.
constexpr glm::ivec3 kDollGreen{80, 215, 95};     // the doll's body and lights at green
constexpr glm::ivec3 kDollRed{240, 55, 55};       // the doll's body and lights at red
constexpr glm::ivec3 kLaser{254, 38, 26};         // the beam, unlit
constexpr glm::ivec3 kBoard{42, 54, 74};          // the countdown label's board
constexpr glm::ivec3 kClockDigits{254, 230, 78};  // the countdown label's digits
constexpr glm::ivec3 kPanel{20, 25, 46};          // a panel's dark blue over the scene
constexpr glm::ivec3 kCollect{10, 97, 31};        // the collect button's deep green
constexpr glm::ivec3 kDoubleAds{107, 41, 184};    // the x2 (video) button's deep purple
constexpr glm::ivec3 kDollHair{84, 54, 38};       // the doll's chestnut hair, seen from behind
constexpr glm::ivec3 kCaptionRed{115, 5, 10};     // the death caption's band
constexpr glm::ivec3 kDecline{82, 87, 102};       // the no-thanks button's grey
constexpr glm::ivec3 kWhite{255, 255, 255};
constexpr glm::ivec3 kGem{77, 217, 255};           // the gems' blue

Match Matching(const engine::TextureImage& picture, const PictureCheck& check) {
  const glm::vec2 size(picture.width(), picture.height());
  Box area;
  area.Add(glm::ivec2(glm::vec2(check.region.x, check.region.y) * size));
  area.Add(glm::ivec2(glm::vec2(check.region.z, check.region.w) * size) - 1);
  if (check.onBoard) area = Matching(picture, kBoard, 10, area).box;
  return area.Empty() ? Match{} : Matching(picture, check.color, check.tolerance, area);
}

// Where things are: the doll and its lights at the far end with the countdown label above
// them, and the win panel's buttons on the screen.
constexpr glm::vec4 kFarEnd{0.3f, 0.0f, 0.7f, 0.3f};
constexpr glm::vec4 kDollHead{0.46f, 0.115f, 0.565f, 0.16f};  // the giant's head, 300 m off
constexpr glm::vec4 kDollFigure{0.45f, 0.12f, 0.57f, 0.22f};   // the giant from her hair to her hem
constexpr glm::vec4 kWhole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kPanelArea{0.1f, 0.25f, 0.9f, 0.75f};
constexpr glm::vec4 kCollectArea{0.34f, 0.585f, 0.66f, 0.645f};
constexpr glm::vec4 kDoubleArea{0.34f, 0.668f, 0.66f, 0.728f};
constexpr glm::vec4 kContinueArea{0.34f, 0.626f, 0.66f, 0.686f};
constexpr glm::vec4 kNoThanksArea{0.34f, 0.704f, 0.66f, 0.764f};
// The win panel's gem counter at its top right, and the way from the reward's gem up to it.
constexpr glm::vec4 kGemCounter{0.72f, 0.23f, 0.8f, 0.28f};
constexpr glm::vec4 kGemsFlight{0.42f, 0.28f, 0.72f, 0.44f};
constexpr int kAny = 1 << 30;
// The race screen's own signs at 540 x 960: the phase sign at the top left, its word at its foot,
// the place under it, the first race's lesson at the bottom, the death caption at the top.
constexpr glm::vec4 kPhaseSign{0.03f, 0.022f, 0.29f, 0.175f};
constexpr glm::vec4 kPhaseWord{0.04f, 0.135f, 0.28f, 0.172f};
constexpr glm::vec4 kPlace{0.035f, 0.192f, 0.285f, 0.235f};
constexpr glm::vec4 kLesson{0.12f, 0.89f, 0.88f, 0.95f};
constexpr glm::vec4 kCaption{0.1f, 0.1f, 0.9f, 0.17f};
constexpr glm::vec4 kLoseDistance{0.2f, 0.36f, 0.8f, 0.415f};
constexpr glm::vec4 kLosePlace{0.3f, 0.47f, 0.7f, 0.525f};

struct ContrastCheck {
  const char* file;
  const char* what;
  glm::vec4 region;
};

// Texts that must read at 4.5 : 1 against what lies behind them, measured from the pixels.
const ContrastCheck kContrastChecks[] = {
    {"green.png", "RUN on the green sign", kPhaseWord},
    {"red.png", "FREEZE on the red sign", kPhaseWord},
    {"green.png", "the place", kPlace},
    {"green.png", "the lesson: hold to run", kLesson},
    {"red.png", "the lesson: let go to freeze", kLesson},
};
const ContrastCheck kLoseContrastChecks[] = {
    {"eliminated.png", "the ELIMINATED caption", kCaption},
    {"lose.png", "the distance run", kLoseDistance},
    {"lose.png", "the place", kLosePlace},
};

// The screenshots' times keep clear of the light banners, which flash in the doll's colours for
// a second after each turn.
const PictureCheck kChecks[] = {
    {"countdown.png", "the doll is red before the start", kDollRed, 45, kFarEnd, 40, kAny},
    {"countdown.png", "no green light yet", kDollGreen, 45, kFarEnd, 0, 10},
    {"countdown.png", "the countdown shows one digit", kClockDigits, 30, kFarEnd, 15, kAny, true, 0.0f, 1.2f},
    {"green.png", "the green lights and the green doll", kDollGreen, 45, kFarEnd, 40, kAny},
    {"green.png", "no red light", kDollRed, 45, kFarEnd, 0, 30},
    {"green.png", "the doll looks away: the racers see its hair", kDollHair, 15, kDollHead, 150, kAny},
    {"green.png", "the race clock runs (mm:ss)", kClockDigits, 30, kFarEnd, 60, kAny, true, 2.0f, 10.0f},
    {"laser.png", "a laser beam down the course", kLaser, 25, kWhole, 600, kAny, false, 0.0f, 0.0f, 0.15f},
    {"red.png", "the doll and the lights are red", kDollRed, 45, kFarEnd, 40, kAny},
    {"red.png", "no green light", kDollGreen, 45, kFarEnd, 0, 10},
    // From the front only the rims of her bunches show: a fifth at most of the hair seen from behind.
    {"red.png", "the doll has turned its face to the racers: no hair shows", kDollHair, 15, kDollHead, 0, 30},
    {"win.png", "the win panel", kPanel, 40, kPanelArea, 100000, kAny},
    {"win.png", "its collect button", kCollect, 12, kCollectArea, 8000, kAny},
    {"win.png", "its x2 button", kDoubleAds, 12, kDoubleArea, 8000, kAny},
    {"win.png", "the gem counter's gem", kGem, 30, kGemCounter, 80, kAny},
    {"gems.png", "gems flying from the reward to the counter", kGem, 30, kGemsFlight, 100, kAny},
};

// One run of the game binary in a window of its own X server, playing a script; the script's
// pictures and the run's report land in the temporary folder.
struct WindowRun {
  engine::tests::TempFolder temp;
  std::string log;
  int exitCode = -1;
  bool skipped = false;  // no Xvfb here
  std::string failure;   // why the run could not start

  explicit WindowRun(const fs::path& script, const std::vector<std::string>& extraArgs = {}) {
    const auto xvfb = FindOnPath("Xvfb");
    if (!xvfb) {
      skipped = true;
      return;
    }
    const fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    XvfbDisplay display(*xvfb, temp.Path(), kWidth, kHeight);
    if (display.Display().empty()) {
      failure = "Xvfb did not start: " + ReadFile(temp.Path() / "xvfb.log");
      return;
    }
    const fs::path gameLog = temp.Path() / "game.log";
    // --verbose: the checks read information lines, which the console otherwise leaves out.
    std::vector<std::string> args{"--data-dir", data.string(),   "--seed",   std::to_string(kSeed),
                                  "--script",   script.string(), "--report", Report().string(),
                                  "--verbose"};
    const auto boot = testing_support::ScriptTimedBootArguments();
    args.insert(args.end(), boot.begin(), boot.end());
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // Killed outright if the test leaves early: SDL turns SIGTERM into a quit event to be read.
    GameProcess game(FREEZELINE_GAME_BINARY, args, GameEnvironment(display.Display()), temp.Path(), gameLog,
                      SIGKILL);
    if (!game.Started()) {
      failure = "the game did not start";
      return;
    }
    exitCode = game.Wait();
    log = ReadFile(gameLog);
  }
  fs::path Report() const { return temp.Path() / "report.json"; }
  std::optional<engine::TextureImage> Picture(const char* file) const {
    engine::Log pictureLog;
    return engine::TextureImage::Load(temp.Path() / file, pictureLog);
  }
};

// Every check of the pictures among files, each 540 x 960 and written by the run.
void CheckPictures(const engine::tests::TempFolder& temp, const std::string& log,
                   const std::vector<std::string>& files) {
  engine::Log pictureLog;
  for (const auto& file : files) {
    EXPECT_NE(log.find("screenshot: wrote " + file), std::string::npos) << file;
    const auto picture = engine::TextureImage::Load(temp.Path() / file, pictureLog);
    ASSERT_TRUE(picture) << file << " was not written";
    EXPECT_EQ(picture->width(), kWidth) << file;
    EXPECT_EQ(picture->height(), kHeight) << file;
  }
  for (const auto& check : kChecks) {
    if (std::find(files.begin(), files.end(), check.file) == files.end()) continue;
    const auto picture = engine::TextureImage::Load(temp.Path() / check.file, pictureLog);
    ASSERT_TRUE(picture);
    const Match match = Matching(*picture, check);
    const glm::vec2 size(match.box.Size());
    EXPECT_GE(match.pixels, check.minPixels) << check.file << ": " << check.what;
    EXPECT_LE(match.pixels, check.maxPixels) << check.file << ": " << check.what;
    if (check.maxAspect > 0.0f) {
      const float aspect = size.y > 0.0f ? size.x / size.y : 0.0f;
      EXPECT_GE(aspect, check.minAspect) << check.file << ": " << check.what;
      EXPECT_LE(aspect, check.maxAspect) << check.file << ": " << check.what;
    }
    EXPECT_GE(size.y / static_cast<float>(picture->height()), check.minHeight)
        << check.file << ": " << check.what;
  }
}

TEST(WindowEndToEndTest, TheScriptedRaceIsWonAndItsScreenshotsShowEachMoment) {
  WindowRun run(kScript);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): no windowed race";
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  engine::tests::TempFolder& temp = run.temp;
  const std::string& log = run.log;
  const fs::path reportFile = run.Report();
  ASSERT_EQ(run.exitCode, 0) << log;
  EXPECT_NE(log.find("[info] window: 540 x 960 pixels"), std::string::npos) << "not in a window:\n" << log;
  EXPECT_NE(log.find("[info] graphics: high"), std::string::npos) << "high is the default:\n" << log;
  EXPECT_NE(log.find("GameplayController: level event Level_1 = win"), std::string::npos) << log;

  // The report of the window run puts the pictures' times in the race's phases.
  const auto report = nlohmann::json::parse(ReadFile(reportFile), nullptr, false);
  ASSERT_TRUE(report.is_object()) << "no report of the window run";
  ASSERT_EQ(report["races"].size(), 1u);
  const auto& changes = report["races"][0]["phaseChanges"];
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[1]["light"], "green");
  EXPECT_NEAR(changes[1]["time"].get<double>(), 6.63, 0.011);
  EXPECT_EQ(changes[2]["light"], "red");
  EXPECT_NEAR(changes[2]["time"].get<double>(), 10.08, 0.011);

  CheckPictures(temp, log,
                {"countdown.png", "green.png", "laser.png", "red.png", "finish.png", "win.png", "gems.png", "home.png"});

  // The phase sign at the top left, seen with each kind of colour vision: green and red still
  // differ by a mean colour difference of 60 (RGB 0..255 units) at least, and the doll by 30.
  // Under deuteranopia the old doll's two colours differed by about 17 against about 100 in
  // normal vision.
  const auto green = run.Picture("green.png");
  const auto red = run.Picture("red.png");
  ASSERT_TRUE(green && red);
  for (const auto& vision : testing_support::kColourVisions) {
    const float difference = testing_support::MeanColourDifference(*green, *red, kPhaseSign, vision);
    EXPECT_GE(difference, 60.0f) << vision.name;
    // The giant herself, dress and head, over her whole figure with the sky and sand round her:
    // 42 to 80 by kind of vision here, against the old doll's 17 under deuteranopia.
    EXPECT_GE(testing_support::MeanColourDifference(*green, *red, kDollFigure, vision), 30.0f)
        << vision.name << ", the doll";
  }
  // And by shape alone: the white runner and word against the white hand and word overlap by
  // less than half.
  int both = 0;
  const int white = testing_support::WhitePixels(*green, kPhaseSign, &*red, &both);
  const int whiteRed = testing_support::WhitePixels(*red, kPhaseSign, nullptr, nullptr);
  EXPECT_GT(white, 500);
  EXPECT_GT(whiteRed, 500);
  EXPECT_LT(static_cast<float>(both) / static_cast<float>(white + whiteRed - both), 0.5f);
  for (const auto& check : kContrastChecks) {
    const auto picture = run.Picture(check.file);
    ASSERT_TRUE(picture) << check.file;
    EXPECT_GE(testing_support::TextContrast(*picture, check.region), 4.5f) << check.file << ": " << check.what;
  }
}

// On the low graphics setting (no shadow map, no sky) the race's moments read just as well: the
// script's first turns, green and red, are played and their pictures pass the same checks.
TEST(WindowEndToEndTest, OnLowGraphicsTheRaceReadsTheSame) {
  engine::tests::TempFolder scripts;
  // The script up to the red picture, then quit: the rest adds nothing for the look.
  std::ifstream in(kScript);
  std::ofstream out(scripts.Path() / "first-turns.txt");
  std::string line;
  while (std::getline(in, line)) {
    out << line << "\n";
    if (line.find("screenshot red.png") != std::string::npos) break;
  }
  out << "11.7 quit\n";
  out.close();
  WindowRun run(scripts.Path() / "first-turns.txt", {"--set", "graphics=low"});
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): no windowed race";
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("[info] graphics: low"), std::string::npos) << run.log;
  CheckPictures(run.temp, run.log, {"countdown.png", "green.png", "laser.png", "red.png"});
}

// The first race lost in a window: the caption over the death, the continue offer with its
// video sign and its "no thanks", and the lose panel that says how far the player got.
TEST(WindowEndToEndTest, AScriptedDeathIsCaptionedDeclinedAndLostAndItsScreenshotsShowIt) {
  WindowRun run(fs::path(FREEZELINE_FIXTURES_DIR) / "scripts" / "race-lose-window.txt");
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): no windowed race";
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("GameplayController: level event Level_1 = lose"), std::string::npos) << run.log;
  const PictureCheck checks[] = {
      {"eliminated.png", "the dark red caption band", kCaptionRed, 12, kCaption, 20000, kAny},
      {"continue.png", "the continue panel", kPanel, 12, kPanelArea, 60000, kAny},
      {"continue.png", "its video button", kDoubleAds, 12, kContinueArea, 6000, kAny},
      {"continue.png", "the video sign on it", kWhite, 20, kContinueArea, 600, kAny},
      {"continue.png", "its no-thanks button", kDecline, 12, kNoThanksArea, 6000, kAny},
      {"lose.png", "the lose panel, opaque", kPanel, 12, kPanelArea, 60000, kAny},
  };
  for (const auto& check : checks) {
    const auto picture = run.Picture(check.file);
    ASSERT_TRUE(picture) << check.file << " was not written";
    const Match match = Matching(*picture, check);
    EXPECT_GE(match.pixels, check.minPixels) << check.file << ": " << check.what;
  }
  for (const auto& check : kLoseContrastChecks) {
    const auto picture = run.Picture(check.file);
    ASSERT_TRUE(picture) << check.file;
    EXPECT_GE(testing_support::TextContrast(*picture, check.region), 4.5f) << check.file << ": " << check.what;
  }
}

// The same script headless: the race is won on the same seed (so its times still fit the race),
// and each screenshot is skipped with a line.
TEST(WindowEndToEndTest, HeadlessTheScriptStillWinsAndSkipsItsScreenshots) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.headless = true;
  options.seconds = 40.0;
  options.seed = kSeed;
  options.dataDir = data.Path().string();
  options.settings = testing_support::ScriptTimedBootSettings();
  GameRunner runner(options, engine::InputScriptParser::Load(kScript));
  engine::LogCapture log(runner.GetEngine().Logger());
  ASSERT_EQ(runner.Run(), 0);
  EXPECT_TRUE(runner.GetEngine().QuitRequested()) << "the script's quit was not reached";
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "GameplayController: level event Level_1 = win"));
  for (const char* file : {"countdown.png", "green.png", "laser.png", "red.png", "win.png"})
    EXPECT_TRUE(log.Contains(std::string("no window to picture; screenshot ") + file + " skipped")) << file;
}

}  // namespace
