/*
 * Parses editor argument lists without starting the editor. One test reads a long valid list and
 * checks that its steps keep their order and values; the other feeds in faulty lists and expects
 * each to throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editor/EditorOptions.h"

namespace {

using Verb = EditorCommand::Verb;

TEST(EditorOptionsTest, StepsRunInTheOrderGiven) {
  // A place step takes three, six or nine numbers: position, then rotation, then scale. The wall
  // gives six and keeps the default scale; the log gives nine.
  const auto o = EditorOptions::Parse({"--headless", "--catalogue", "c.txt", "--create-level", "--set", "3",
                                       "TimeOut=50", "--place", "3", "Wall", "1", "1.75", "40", "0", "-90", "0",
                                       "--place", "3", "Log", "0", "0.35", "20", "0", "0", "0", "2", "1", "1",
                                       "--remove", "3", "0", "--check", "3", "--save", "--seeds", "4"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.catalogue.value(), "c.txt");
  EXPECT_EQ(o.seeds, 4);
  std::vector<Verb> verbs;
  for (const auto& step : o.commands) verbs.push_back(step.verb);
  EXPECT_EQ(verbs, (std::vector<Verb>{Verb::CreateLevel, Verb::Set, Verb::Place, Verb::Place, Verb::Remove,
                                      Verb::Check, Verb::Save}));
  EXPECT_EQ(o.commands[1].key, "TimeOut");
  EXPECT_EQ(o.commands[1].value, "50");
  const ObstacleData& wall = o.commands[2].obstacle;
  EXPECT_EQ(wall.ID, "Wall");
  EXPECT_EQ(wall.Position, glm::vec3(1.0f, 1.75f, 40.0f));
  EXPECT_EQ(wall.Rotation, glm::vec3(0.0f, -90.0f, 0.0f));
  EXPECT_EQ(wall.LocalScale, glm::vec3(1.0f)) << "scale 1 unless given";
  EXPECT_EQ(o.commands[3].obstacle.LocalScale, glm::vec3(2.0f, 1.0f, 1.0f));
  EXPECT_EQ(o.commands[4].index, 0);
}

TEST(EditorOptionsTest, RefusesStepsItCannotDo) {
  // Two numbers are too few for a position and four stop partway through a rotation. "inf" can be
  // read as a float but is still refused, as are a negative time and zero seeds.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--catalogue"},
      {"--set", "1", "Speed=3"},
      {"--set", "1", "TimeOut=soon"},
      {"--set", "1", "TimeOut=-5"},
      {"--set", "x", "TimeOut=5"},
      {"--place", "1", "Wall", "1", "2"},
      {"--place", "1", "Wall", "1", "2", "3", "4"},
      {"--place", "1", "Wall", "1", "2", "inf"},
      {"--remove", "1"},
      {"--check"},
      {"--seeds", "0"},
      {"--window", "10x10"},
  };
  for (const auto& args : bad) {
    // Adds the third word when there is one, which tells apart rows that start with the same
    // option.
    SCOPED_TRACE(args.front() + (args.size() > 2 ? " " + args[2] : ""));
    EXPECT_THROW(EditorOptions::Parse(args), EditorOptionsError);
  }
}

}  // namespace
