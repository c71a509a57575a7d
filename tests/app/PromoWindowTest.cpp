// The sample campaign of the local services, end to end and seen: a headless start downloads its
// media from a real freezeline-services, then the game in a window of its own X server (Xvfb)
// shows the icon on the home screen, and (--show-promo) the full-screen picture and the video,
// whose screenshots are checked by pixels against the sample media's known colours.

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/TextureImage.h"
#include "server/ServicesCli.h"
#include "tests/support/LocalServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProcess.h"
#include "tests/support/ScriptTimedBoot.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameEnvironment;
using testing_support::GameProcess;
using testing_support::ReadFile;

const fs::path kScripts = fs::path(FREEZELINE_FIXTURES_DIR) / "scripts";
// The sample media's names in the game's data folder (server/sample/README.md).
const char* const kMedia[] = {"fz_sample_icon.png", "fz_sample_vertical.png", "fz_sample_landscape.png",
                              "fz_sample_vertical.mp4", "fz_sample_landscape.mp4"};

// Pixels of a screenshot near a colour inside a part of it (fractions: left, top, right, bottom).
int Count(const engine::TextureImage& picture, glm::ivec3 colour, int tolerance, glm::vec4 part) {
  const int x0 = static_cast<int>(part.x * static_cast<float>(picture.width()));
  const int y0 = static_cast<int>(part.y * static_cast<float>(picture.height()));
  const int x1 = static_cast<int>(part.z * static_cast<float>(picture.width()));
  const int y1 = static_cast<int>(part.w * static_cast<float>(picture.height()));
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::ivec3 d = glm::abs(glm::ivec3(glm::u8vec3(picture.At(x, y))) - colour);
      if (std::max({d.x, d.y, d.z}) <= tolerance) ++n;
    }
  return n;
}

// The share of a part of the picture that shows a colour.
float Share(const engine::TextureImage& picture, glm::ivec3 colour, glm::vec4 part, int tolerance = 24) {
  const float area = (part.z - part.x) * static_cast<float>(picture.width()) * (part.w - part.y) *
                     static_cast<float>(picture.height());
  return static_cast<float>(Count(picture, colour, tolerance, part)) / area;
}

class PromoWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    xvfb = testing_support::FindOnPath("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): no windowed views";
    const std::string source = FREEZELINE_SOURCE_DIR;
    const fs::path media = temp.Path() / "media";
    ASSERT_EQ(std::system(("bash " + source + "/scripts/sample-campaign.sh " + media.string() + " >/dev/null").c_str()),
              0);
    std::ostringstream out, err;
    ASSERT_EQ(server::ServicesCli::Run({"add-campaign", source + "/server/sample/campaign.json", "--media",
                                        media.string(), "--data", (temp.Path() / "services").string()},
                                       out, err),
              0)
        << err.str();
    services.emplace(temp.Path() / "services");
    data = temp.Path() / "data";
    fs::create_directories(data);
  }

  std::vector<std::string> GameArgs(std::vector<std::string> more) const {
    // --verbose: the checks read information lines, which the console otherwise leaves out.
    std::vector<std::string> args{"--data-dir", data.string(), "--seed", "3", "--set",
                                  "campaign_host=" + services->BaseUrl(), "--set", "event_api_host=" + services->BaseUrl(),
                                  "--set", "offline=false", "--verbose"};
    const auto boot = testing_support::ScriptTimedBootArguments();
    args.insert(args.end(), boot.begin(), boot.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  bool MediaCached() const {
    return std::all_of(std::begin(kMedia), std::end(kMedia), [this](const char* name) { return fs::exists(data / name); });
  }

  // Runs the game and waits for it; its exit code, its log in log.
  int RunGame(const std::vector<std::string>& args, const std::string& display, std::string& log) {
    const fs::path logFile = temp.Path() / "game.log";
    fs::remove(logFile);
    GameProcess game(FREEZELINE_GAME_BINARY, args, GameEnvironment(display), temp.Path(), logFile, SIGKILL);
    if (!game.Started()) return -1;
    const int code = game.Wait();
    log = ReadFile(logFile);
    return code;
  }

  // What a failure shows: the end of the log, not the level catalogue it starts with.
  static std::string Tail(const std::string& log) {
    constexpr size_t kTail = 3000;
    return log.size() > kTail ? "..." + log.substr(log.size() - kTail) : log;
  }

  engine::TextureImage Screenshot(const std::string& file) {
    // FREEZELINE_TEST_PICTURES=DIR keeps the pictures for a person to look at.
    if (const char* keep = std::getenv("FREEZELINE_TEST_PICTURES")) {
      std::error_code ec;
      fs::copy_file(temp.Path() / file, fs::path(keep) / file, fs::copy_options::overwrite_existing, ec);
    }
    engine::Log pictureLog;
    auto picture = engine::TextureImage::Load(temp.Path() / file, pictureLog);
    return picture ? *picture : engine::TextureImage();
  }

  engine::tests::TempFolder temp;
  std::optional<fs::path> xvfb;
  std::optional<testing_support::LocalServices> services;
  fs::path data;
};

TEST_F(PromoWindowTest, TheSampleCampaignShowsAsTheIconThePictureAndTheVideo) {
  // A first start downloads the campaign's media one by one while the game runs; a start that
  // ends before the last file is in tries again the next time, as a player's would.
  std::string log;
  for (int start = 0; start < 5 && !MediaCached(); ++start)
    ASSERT_EQ(RunGame(GameArgs({"--headless", "--seconds", "30"}), "", log), 0) << Tail(log);
  ASSERT_TRUE(MediaCached()) << "the sample media were not downloaded:\n" << Tail(log);

  testing_support::XvfbDisplay display(*xvfb, temp.Path());
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start: " << ReadFile(temp.Path() / "xvfb.log");

  // The picture: the home screen first, with the icon, then the full-screen view.
  ASSERT_EQ(RunGame(GameArgs({"--show-promo", "image", "--script", (kScripts / "promo-image.txt").string()}),
                    display.Display(), log),
            0)
      << Tail(log);
  EXPECT_NE(log.find("[info] window: 540 x 960 pixels"), std::string::npos) << "not in a window:\n" << Tail(log);
  EXPECT_NE(log.find("show-promo: opening the campaign's image at 4.63 s"), std::string::npos)
      << "the script's times expect the view at 4.63 s:\n" << Tail(log);
  const engine::TextureImage home = Screenshot("promo-home.png");
  ASSERT_EQ(home.width(), 540) << "promo-home.png was not written";
  // The icon: 75 x 75 pixels centred 50 pixels in from the left and 220 down, red with a white
  // band across its middle.
  const glm::vec4 icon{14.0f / 540, 184.0f / 960, 86.0f / 540, 256.0f / 960};
  const glm::vec4 band{14.0f / 540, 216.0f / 960, 86.0f / 540, 224.0f / 960};
  EXPECT_GT(Share(home, {255, 0, 0}, icon), 0.6f) << "the icon's red";
  EXPECT_GT(Share(home, {255, 255, 255}, band), 0.8f) << "the icon's white band";

  const engine::TextureImage image = Screenshot("promo-image.png");
  ASSERT_EQ(image.width(), 540) << "promo-image.png was not written";
  // Either sample picture may be drawn: the upright one fills the screen, blue over yellow; the
  // sideways one sits across the middle, green beside magenta.
  const bool upright = Share(image, {0, 0, 255}, {0.1f, 0.3f, 0.9f, 0.45f}) > 0.9f;
  if (upright) {
    EXPECT_GT(Share(image, {255, 255, 0}, {0.1f, 0.55f, 0.9f, 0.9f}), 0.9f) << "the upright picture's yellow half";
  } else {
    EXPECT_GT(Share(image, {0, 255, 0}, {0.05f, 0.42f, 0.45f, 0.58f}), 0.9f) << "the sideways picture's green half";
    EXPECT_GT(Share(image, {255, 0, 255}, {0.55f, 0.42f, 0.95f, 0.58f}), 0.9f) << "its magenta half";
  }

  // The video: at 0.5 s and 2 s of playing, and after its seven-second countdown.
  ASSERT_EQ(RunGame(GameArgs({"--show-promo", "video", "--script", (kScripts / "promo-video.txt").string()}),
                    display.Display(), log),
            0)
      << Tail(log);
  EXPECT_NE(log.find("show-promo: opening the campaign's video at 4.63 s"), std::string::npos)
      << "the script's times expect the view at 4.63 s:\n" << Tail(log);
  const glm::vec4 middle{0.3f, 0.45f, 0.7f, 0.55f};
  const engine::TextureImage early = Screenshot("promo-video-0.5s.png");
  const engine::TextureImage at2 = Screenshot("promo-video-2s.png");
  const engine::TextureImage after = Screenshot("promo-video-end.png");
  ASSERT_EQ(early.width(), 540);
  ASSERT_EQ(at2.width(), 540);
  ASSERT_EQ(after.width(), 540);
  EXPECT_GT(Share(early, {255, 0, 0}, middle, 32), 0.9f) << "second 0 of the video is red";
  EXPECT_GT(Share(at2, {0, 0, 255}, middle, 32), 0.9f) << "second 2 is blue";
  EXPECT_LT(Share(at2, {255, 0, 0}, middle, 32), 0.05f) << "the picture at 2 s is not the one at 0.5 s";
  EXPECT_GT(Share(after, {0, 0, 0}, middle, 32), 0.9f) << "second 7 is black";
  // The ring counts down at the top right; at its end it has gone and the buttons are there.
  const glm::vec4 corner{0.84f, 0.03f, 0.96f, 0.1f};
  EXPECT_GT(Count(at2, {255, 255, 255}, 30, corner), 200) << "the countdown ring";
  EXPECT_GT(Count(after, {38, 38, 46}, 20, corner), 1500) << "the close button";
  EXPECT_LT(Count(after, {255, 255, 255}, 30, corner), Count(at2, {255, 255, 255}, 30, corner))
      << "the ring has gone";
  const glm::vec4 install{0.3f, 0.84f, 0.7f, 0.9f};
  EXPECT_GT(Share(after, {51, 191, 77}, install, 20), 0.5f) << "the install button";
  EXPECT_LT(Share(at2, {51, 191, 77}, install, 20), 0.05f) << "no install button during the countdown";
}

}  // namespace
