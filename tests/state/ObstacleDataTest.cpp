/*
 * Checks the JSON form of a single obstacle, a name with three vectors: written in a fixed key
 * order, read by name, and refused when a member has the wrong shape or a number that a float
 * cannot hold.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "src/state/JsonFields.h"
#include "src/state/ObstacleData.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(ObstacleDataTest, WrittenWithTheCatalogueKeysInOrder) {
  ObstacleData obstacle;
  obstacle.ID = "Spinner (1)";
  obstacle.Position = {1.5f, 0.0f, -2.0f};
  obstacle.LocalScale = {0.1f, 1.0f, 2.5f};
  obstacle.Rotation = {0.0f, 270.0f, 0.0f};
  const std::string text = JsonFields::Write(Json(obstacle));
  // The ID ends in a parenthesis followed by a quote, which would close a plain raw string early,
  // so the first piece uses the delimiter j.
  EXPECT_EQ(
      text,
      R"j({"ID":"Spinner (1)","Position":{"x":1.5,"y":0.0,"z":-2.0},"LocalScale":{"x":0.1,"y":1.0,"z":2.5},)j"
      R"("Rotation":{"x":0.0,"y":270.0,"z":0.0}})");
  EXPECT_EQ(Json::parse(text).get<ObstacleData>(), obstacle);
}

TEST(ObstacleDataTest, ReadsMembersByNameAndKeepsDefaultsForMissingOnes) {
  const auto obstacle =
      Json::parse(R"({"Rotation":{"y":90},"ID":"Wall","Note":"x","Position":{"z":12.25,"x":-1}})")
          .get<ObstacleData>();
  EXPECT_EQ(obstacle.ID, "Wall");
  EXPECT_EQ(obstacle.Position, glm::vec3(-1.0f, 0.0f, 12.25f));
  // A missing scale stays 1 in each direction, while missing position and rotation components stay
  // 0.
  EXPECT_EQ(obstacle.LocalScale, glm::vec3(1.0f));
  EXPECT_EQ(obstacle.Rotation, glm::vec3(0.0f, 90.0f, 0.0f));
}

TEST(ObstacleDataTest, WrongShapesThrow) {
  // 1e300 is valid JSON and fits a double, but it is far beyond the float range, so it must be
  // refused and not become infinity.
  const char* const texts[] = {
      "null",
      "[]",
      R"({"ID":5})",
      R"({"ID":null})",
      R"({"Position":null})",
      R"({"LocalScale":[1,1,1]})",
      R"({"Rotation":{"x":"0"}})",
      R"({"Position":{"x":1e300}})",
  };
  for (const char* text : texts) EXPECT_ANY_THROW(Json::parse(text).get<ObstacleData>()) << text;
}

TEST(ObstacleDataTest, NonFinitePartsAreNotWritten) {
  ObstacleData obstacle;
  obstacle.Rotation.y = std::numeric_limits<float>::quiet_NaN();
  // Conversion and writing both happen inside the macro, so the test holds whichever of the two
  // steps throws.
  EXPECT_THROW(JsonFields::Write(Json(obstacle)), std::invalid_argument);
}

}  // namespace
