/*
 * Checks how a text script of timed input actions is turned into a list, and how a bad line is
 * reported. Most tests pass the text directly together with a script name, which then appears in
 * the error; the last one goes through real files. Tables pair a line with the action it must
 * give, or with the start of its error message. The limits on times, on quoted text and on binary
 * content are covered too.
 */
#include "engine/input/InputScriptParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Verb = InputScriptVerb;

InputScriptAction Action(double time, Verb verb, glm::vec2 position = glm::vec2(0.0f), double seconds = 0.0,
                         std::string name = "", int line = 1) {
  InputScriptAction a;
  a.time = time;
  a.verb = verb;
  a.position = position;
  a.seconds = seconds;
  a.name = std::move(name);
  a.line = line;
  return a;
}

// Returns a marker instead of failing when the text parses, so the caller's comparison fails and
// prints it.
std::string ErrorOf(const std::string& text) {
  try {
    InputScriptParser::Parse(text, "play.txt");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(InputScriptParserTest, ReadsEveryKindOfLine) {
  struct Case {
    const char* line;
    InputScriptAction expected;
  };
  // A button name is the rest of the line: blanks inside it stay, blanks at its end go. Key names
  // are turned to lower case, but file names keep theirs. A '#' starts a comment only at the
  // beginning of a word, so "Btn#1" is kept whole.
  const Case cases[] = {
      {"1.5 click BtnPlay", Action(1.5, Verb::Click, {0, 0}, 0, "BtnPlay")},
      {"1.5 click Btn  Tap 2 Play  ", Action(1.5, Verb::Click, {0, 0}, 0, "Btn  Tap 2 Play")},
      {"2 down 540 300", Action(2, Verb::Down, {540, 300})},
      {"2.1 move -5.5 1e3", Action(2.1, Verb::Move, {-5.5f, 1000})},
      {"2.5 up 600 300", Action(2.5, Verb::Up, {600, 300})},
      {"3.0 hold 540 960 1.25", Action(3, Verb::Hold, {540, 960}, 1.25)},
      {"0 hold 1 2 0", Action(0, Verb::Hold, {1, 2}, 0)},
      {"4.0 key Escape", Action(4, Verb::Key, {0, 0}, 0, "escape")},
      {"4.0 key left shift", Action(4, Verb::Key, {0, 0}, 0, "left shift")},
      {"4.1 key-down w", Action(4.1, Verb::KeyDown, {0, 0}, 0, "w")},
      {"4.2 key-up w", Action(4.2, Verb::KeyUp, {0, 0}, 0, "w")},
      {"9.0 quit", Action(9, Verb::Quit)},
      {"+0.5 quit", Action(0.5, Verb::Quit)},  // relative to the start on the first line
      {"\t9 quit   # the end\r", Action(9, Verb::Quit)},
      {"1 click Btn#1", Action(1, Verb::Click, {0, 0}, 0, "Btn#1")},  // '#' inside a word is kept
      {"12.5 screenshot green.png", Action(12.5, Verb::Screenshot, {0, 0}, 0, "green.png")},
      // The file is kept as written: case, spaces inside, folders; nothing is expanded.
      {"1 screenshot  shots/Race One.PNG  # start",
       Action(1, Verb::Screenshot, {0, 0}, 0, "shots/Race One.PNG")},
      {"1 screenshot ~/$HOME.png", Action(1, Verb::Screenshot, {0, 0}, 0, "~/$HOME.png")},
  };
  for (const auto& c : cases) {
    const auto actions = InputScriptParser::Parse(c.line, "play.txt");
    // Must stop the test on any other size, since the next line reads the first element.
    ASSERT_EQ(actions.size(), 1u) << c.line;
    EXPECT_EQ(actions[0], c.expected) << c.line;
  }
}

TEST(InputScriptParserTest, SkipsCommentsAndBlankLinesAndAddsRelativeTimes) {
  const auto actions = InputScriptParser::Parse(
      "# a run that taps and quits\r\n"
      "\n"
      "1.0 down 10 20\r\n"
      "   # indented comment\n"
      "+0.25 move 30 20\n"
      "+0.25 up 30 20   # lift\n"
      "2 quit",
      "play.txt");
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0], Action(1.0, Verb::Down, {10, 20}, 0, "", 3));
  EXPECT_EQ(actions[1], Action(1.25, Verb::Move, {30, 20}, 0, "", 5));
  EXPECT_EQ(actions[2], Action(1.5, Verb::Up, {30, 20}, 0, "", 6));
  EXPECT_EQ(actions[3], Action(2.0, Verb::Quit, {0, 0}, 0, "", 7));
  // A script without actions is valid and gives an empty list.
  EXPECT_TRUE(InputScriptParser::Parse("", "empty.txt").empty());
  EXPECT_TRUE(InputScriptParser::Parse("# nothing\n\n", "empty.txt").empty());
}

TEST(InputScriptParserTest, AMalformedLineIsAnErrorNamingTheScriptAndLine) {
  struct Case {
    const char* text;
    const char* error;  // the start of the message
  };
  const Case cases[] = {
      {"1 jump", "play.txt:1: unknown action 'jump'"},
      {"# ok\nsoon click BtnPlay", "play.txt:2: 'soon' is not a time"},
      {"-1 quit", "play.txt:1: '-1' is not a time"},
      {"+ quit", "play.txt:1: '+' is not a time"},
      {"nan quit", "play.txt:1: 'nan' is not a time"},
      {"inf quit", "play.txt:1: 'inf' is not a time"},
      {"1.5s quit", "play.txt:1: '1.5s' is not a time"},
      {"2 quit\n1 quit", "play.txt:2: time 1 is before the previous line's 2"},
      {"1.5", "play.txt:1: an action is missing after the time"},
      {"1 click", "play.txt:1: 'click' needs a button name"},
      {"1 click   # only a comment", "play.txt:1: 'click' needs a button name"},
      {"1 down 10", "play.txt:1: 'down' takes X Y"},
      {"1 move 10 20 30", "play.txt:1: 'move' takes X Y"},
      {"1 up ten 20", "play.txt:1: 'up' takes X Y; 'ten' is not a number"},
      {"1 down 10 nan", "play.txt:1: 'down' takes X Y; 'nan' is not a number"},
      {"1 hold 10 20", "play.txt:1: 'hold' takes X Y SECONDS"},
      {"1 hold 10 20 -1", "play.txt:1: 'hold' lasts 0 seconds or more"},
      {"1 key", "play.txt:1: 'key' needs a key name"},
      {"1 key-down", "play.txt:1: 'key-down' needs a key name"},
      {"1 quit now", "play.txt:1: 'quit' takes nothing after it"},
      {"1 Click BtnPlay", "play.txt:1: unknown action 'Click'"},
      {"1 screenshot", "play.txt:1: 'screenshot' needs a file name"},
      {"1 screenshot # race.png", "play.txt:1: 'screenshot' needs a file name"},
      {"1 screenshot race.txt", "play.txt:1: 'screenshot' writes a .png file"},
      {"1 screenshot .png", "play.txt:1: 'screenshot' writes a .png file"},
      {"1 screenshot race.png.sh", "play.txt:1: 'screenshot' writes a .png file"},
      {"1000001 quit", "play.txt:1: a time is at most 1000000 seconds"},
      {"1e308 quit", "play.txt:1: a time is at most 1000000 seconds"},
      {"1 quit\n+1e308 quit\n+1e308 quit", "play.txt:2: a time is at most 1000000 seconds"},
      {"1 hold 10 20 1e300", "play.txt:1: 'hold' lasts at most 1000000 seconds"},
      {"1 quit\n\x7f" "ELF\x02 x", "play.txt:2: '?ELF?' is not a time"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.text);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
  // The message quotes the line it could not read.
  EXPECT_NE(ErrorOf("1 jump high").find("\"1 jump high\""), std::string::npos);
}

// A huge or binary file must not be echoed back: the message quotes at most 60 bytes of a line.
TEST(InputScriptParserTest, AnErrorQuotesAShortPrintablePieceOfTheLine) {
  // The unknown word is cut after 60 characters. The quoted line is cut after 60 as well, but its
  // "1 " uses two of them, which leaves 58.
  const std::string huge = "1 " + std::string(10 * 1024 * 1024, 'x');
  const std::string error = ErrorOf(huge);
  EXPECT_EQ(error, "play.txt:1: unknown action '" + std::string(60, 'x') + "...': \"1 " + std::string(58, 'x') + "...\"");
  // The length is passed explicitly because a string built from the bare literal would end at the
  // first NUL. The whole text is refused, so the message names no line.
  EXPECT_EQ(ErrorOf(std::string("1 quit\n2 qu\0it\n", 16)), "play.txt: not a text file (it holds a NUL byte)");
}

TEST(InputScriptParserTest, LoadsAFileAndSaysWhenItCannot) {
  tests::TempFolder temp;
  const auto path = temp.Path() / "run.txt";
  // The temporary stream closes at the end of the statement, so the content is on disk before Load
  // opens the file.
  std::ofstream(path) << "0.5 key space\n1 quit\n";
  const auto actions = InputScriptParser::Load(path);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].verb, Verb::Quit);

  // Opening the file again truncates it, so the valid script is gone.
  std::ofstream(path) << "1 quit\n2 fly\n";
  try {
    InputScriptParser::Load(path);
    ADD_FAILURE() << "a bad line loads";
  } catch (const std::runtime_error& e) {
    // Load uses the path it was given as the script name in the message.
    EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":2: unknown action 'fly'", 0), 0u) << e.what();
  }
  try {
    InputScriptParser::Load(temp.Path() / "missing.txt");
    ADD_FAILURE() << "a missing file loads";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read input script " + (temp.Path() / "missing.txt").string());
  }
  try {
    // A folder gets a message of its own, apart from the one for a missing file.
    InputScriptParser::Load(temp.Path());
    ADD_FAILURE() << "a folder loads";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read input script " + temp.Path().string() + ": it is a folder, not a file");
  }
}

}  // namespace
}  // namespace engine
