// The editor's command-line form end to end: the editor binary edits a copy of the shipped
// catalogue and saves it, and the game binary races the saved catalogue headless.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorCourse.h"
#include "app/editor/LevelEditor.h"
#include "src/state/MapCatalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProcess.h"
#include "tests/support/ScriptTimedBoot.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

// Tests that edit work on a copy in a temporary folder; this one serves as the source, the
// baseline and the expected text.
const fs::path kShipped = fs::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt";

std::string ReadText(const fs::path& path) { return testing_support::ReadFile(path); }

// The environment of this test, for a headless child.
std::vector<std::string> Environment() {
  std::vector<std::string> env;
  // The environ array ends with a null pointer, which stops the loop.
  for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
  return env;
}

// Runs a program to its end and gives its exit code, or -1 when it could not be started, which no
// normal exit code can be mistaken for. What the child says is read back from the log.
int RunChild(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder, const fs::path& log) {
  GameProcess child(program, args, Environment(), folder, log, SIGKILL);
  return child.Started() ? child.Wait() : -1;
}

// The first race of a fresh save (level 1) on seed 1 with a catalogue, as the game reports it.
nlohmann::json RaceLevelOne(const fs::path& folder, const fs::path& catalogue, const std::string& name) {
  // The name keeps two runs in one folder apart: "shipped" gets shipped-data, shipped.json and
  // shipped.log. A data folder of its own is what makes the save fresh.
  const fs::path data = folder / (name + "-data"), report = folder / (name + ".json");
  fs::create_directories(data);
  std::vector<std::string> args{"--headless", "--autoplay", "careful", "--races", "1", "--seed", "1",
                                "--catalogue", catalogue.string(), "--data-dir", data.string(),
                                "--report", report.string()};
  const auto boot = testing_support::ScriptTimedBootArguments();
  args.insert(args.end(), boot.begin(), boot.end());
  const int code = RunChild(FREEZELINE_GAME_BINARY, args, folder, folder / (name + ".log"));
  EXPECT_EQ(code, 0) << ReadText(folder / (name + ".log"));
  // With exceptions turned off, a missing or broken report parses to a discarded value, which is
  // turned into a test failure below instead of a throw.
  const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
  if (json.is_discarded() || json["races"].empty()) {
    ADD_FAILURE() << name << ": no race in the report";
    return {};
  }
  return json["races"][0];
}

TEST(EditorCommandLineTest, ALevelEditedAndSavedIsRacedByTheGameWithTheNewObstacle) {
  engine::tests::TempFolder temp;
  const fs::path catalogue = temp.Path() / "MapLevels.txt";
  fs::copy_file(kShipped, catalogue);
  // Electric fences all across level 1 at z 30, and ten seconds less to race it.
  std::vector<std::string> args{"--headless", "--catalogue", catalogue.string(), "--set", "1", "TimeOut=53"};
  // x takes -10, -6, -2, 2, 6 and 10, so six fences are placed. Each one needs the level, the
  // template name and then x, y and z as separate arguments.
  for (int x = -10; x <= 10; x += 4)
    for (const std::string& word : {std::string("--place"), std::string("1"), std::string("ElectricFence"),
                                    std::to_string(x), std::string("0.6"), std::string("30")})
      args.push_back(word);
  args.push_back("--save");
  // Stops the test on failure, because everything after this reads the saved catalogue.
  ASSERT_EQ(RunChild(FREEZELINE_EDITOR_BINARY, args, temp.Path(), temp.Path() / "editor.log"), 0)
      << ReadText(temp.Path() / "editor.log");

  const auto shipped = MapCatalogue::Parse(ReadText(kShipped));
  const auto saved = MapCatalogue::Parse(ReadText(catalogue));
  ASSERT_EQ(saved.size(), shipped.size());
  // Only index 1 was named on the command line, so each other level must come through the load and
  // save unchanged.
  for (size_t i = 0; i < saved.size(); ++i)
    if (i != 1) {
      EXPECT_EQ(saved[i], shipped[i]) << "level " << i << " was not edited";
    }
  // Placed obstacles are appended in the order given: six more than shipped, with the fence at x
  // 10 last.
  ASSERT_EQ(saved[1].obstacleDatas.size(), shipped[1].obstacleDatas.size() + 6);
  EXPECT_EQ(saved[1].TimeOut, 53);
  EXPECT_EQ(saved[1].obstacleDatas.back().ID, "ElectricFence");
  EXPECT_EQ(saved[1].obstacleDatas.back().Position, glm::vec3(10.0f, 0.6f, 30.0f));

  // Both races use the same seed and the same careful player, so the catalogue is the only input
  // that differs between them.
  const auto before = RaceLevelOne(temp.Path(), kShipped, "shipped");
  const auto after = RaceLevelOne(temp.Path(), catalogue, "edited");
  // The shipped limit of 63 less the ten seconds taken off gives the 53 expected of the edited
  // race.
  EXPECT_EQ(before["timeOut"], 63);
  EXPECT_EQ(before["outcome"], "win");
  EXPECT_EQ(before["deathsByCause"]["obstacle"], 0) << before.dump();
  EXPECT_EQ(after["timeOut"], 53);
  EXPECT_EQ(after["outcome"], "lose") << "the careful player runs into the fence: " << after.dump();
  EXPECT_GE(after["deathsByCause"]["obstacle"].get<int>(), 10) << after.dump();
}

// Nothing is written over a catalogue the editor cannot read, whatever steps were asked for.
TEST(EditorCommandLineTest, MissingOrMalformedCatalogueIsSaidAndNothingIsWritten) {
  // Each row gives the file's content and a part of the message the editor must print for it.
  const struct {
    const char* what;
    const char* text;  // nullptr: no file
    const char* message;
  } cases[] = {
      {"missing", nullptr, "is missing; nothing was written"},
      {"cut short", R"([{"LevelID":0,"GemReward":100,)", "is malformed: "},
      {"an empty list", "[]", "is malformed: the level catalogue holds no level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::tests::TempFolder temp;
    const fs::path catalogue = temp.Path() / "MapLevels.txt";
    if (c.text) std::ofstream(catalogue, std::ios::binary) << c.text;
    const fs::path log = temp.Path() / "editor.log";
    // The steps are valid in themselves and end in a save, so exit code 2 and the untouched file
    // show that the unreadable catalogue stopped the run before anything was written.
    EXPECT_EQ(RunChild(FREEZELINE_EDITOR_BINARY,
                  {"--headless", "--catalogue", catalogue.string(), "--create-level", "--set", "0", "GemReward=5",
                   "--save"},
                  temp.Path(), log),
              2);
    const std::string said = ReadText(log);
    EXPECT_NE(said.find("freezeline-editor: the level catalogue " + catalogue.string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    if (c.text) {
      // The file was written in binary mode, so this compares it byte for byte with what the test
      // put there.
      EXPECT_EQ(ReadText(catalogue), c.text);
    } else {
      EXPECT_FALSE(fs::exists(catalogue));
    }
    int files = 0;
    // Counted before the game runs in the same folder, so only the editor's own leavings are seen.
    // The log is always one of them; a catalogue written by the test makes two.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.Path())) ++files;
    EXPECT_EQ(files, c.text ? 2 : 1) << "only the catalogue and the log";

    // The game refuses the same catalogue before it starts.
    EXPECT_EQ(RunChild(FREEZELINE_GAME_BINARY, {"--headless", "--catalogue", catalogue.string()}, temp.Path(), log), 2);
    EXPECT_NE(ReadText(log).find("freezeline: the level catalogue " + catalogue.string()), std::string::npos);
  }
}

// --check prints each problem and the playtest's balance figures; problems make the exit code 1.
TEST(EditorCommandLineTest, CheckPrintsTheFindingsAndThePlaytestFigures) {
  engine::tests::TempFolder temp;
  const fs::path catalogue = temp.Path() / "MapLevels.txt";
  fs::copy_file(kShipped, catalogue);
  // The options are filled in by hand and run inside the test process, with string streams
  // catching the output; the game binary is named for the playtest.
  EditorOptions options;
  options.catalogue = catalogue.string();
  options.game = FREEZELINE_GAME_BINARY;
  options.seeds = 2;
  EditorCommand place;
  place.verb = EditorCommand::Verb::Place;
  place.level = 2;
  // The fields are name, position, scale and rotation, in that order. No template is called Pilar,
  // which gives the check a problem to find.
  place.obstacle = {"Pilar", {0.0f, 1.0f, 40.0f}, glm::vec3(1.0f), glm::vec3(0.0f)};
  EditorCommand check;
  check.verb = EditorCommand::Verb::Check;
  check.level = 2;
  // The steps run in order, so the pillar has to be placed before the check can see it.
  options.commands = {place, check};

  EditorCourse course;
  LevelEditor editor(course);
  std::ostringstream out, err;
  EXPECT_EQ(EditorCommands::Run(options, editor, out, err), 1) << err.str();
  const std::string text = out.str();
  // Obstacles are numbered from 0 and the new one is appended, so index 5 means it follows five
  // shipped ones.
  EXPECT_NE(text.find("check: obstacle 5 (Pilar): no obstacle template has this name"), std::string::npos) << text;
  // The two races come from the two seeds set above. The rate itself is left open, so tuning the
  // level does not break the test.
  EXPECT_NE(text.find("playtest: level 2: races 2, win rate "), std::string::npos) << text;
  EXPECT_NE(text.find("/66 s, computer survival "), std::string::npos) << text;
  // The placed obstacle exists only in memory, as no save step was given.
  EXPECT_EQ(ReadText(catalogue), ReadText(kShipped)) << "a check saves nothing";
}

}  // namespace
