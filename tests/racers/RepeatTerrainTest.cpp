/*
 * Checks three terrain tiles that scroll towards negative z and loop to the front. The fixture
 * lays them 500 apart, at z 0, 500 and 1000, and hands them to the component, whose public fields
 * mirror the movement.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/racers/RepeatTerrain.h"
#include "tests/support/EngineFixture.h"

namespace {

class RepeatTerrainTest : public testing_support::EngineFixture {
protected:
  RepeatTerrainTest() {
    engine::Transform* tiles[] = {&t1, &t2, &t3};
    for (int i = 0; i < 3; ++i) tiles[i]->SetPosition({-250, -5, 500.0f * static_cast<float>(i)});
    loop.terrain1 = &t1;
    loop.terrain2 = &t2;
    loop.terrain3 = &t3;
  }
  engine::Transform& t1 = engine.CreateGameObject("T1").transform();
  engine::Transform& t2 = engine.CreateGameObject("T2").transform();
  engine::Transform& t3 = engine.CreateGameObject("T3").transform();
  RepeatTerrain& loop = engine.CreateGameObject("Loop").AddComponent<RepeatTerrain>();
};

TEST_F(RepeatTerrainTest, TilesScrollBackAtTheSpeed) {
  // At 15 m/s a quarter of a second moves each tile by 3.75.
  RunFrames(1, 0.25);
  EXPECT_NEAR(loop.newposition.z, 3.75f, 1e-4f);
  EXPECT_NEAR(t1.position().z, -3.75f, 1e-4f);
  EXPECT_NEAR(t3.position().z, 996.25f, 1e-4f);
  EXPECT_NEAR(loop.z2, 496.25f, 1e-4f);
}

// Each tile in turn passes below -500 and jumps forward by three tile lengths.
TEST_F(RepeatTerrainTest, EveryTileBelowOneLengthBehindJumpsToTheFrontOfTheLoop) {
  engine::Transform* tiles[] = {&t1, &t2, &t3};
  float* zs[] = {&loop.z1, &loop.z2, &loop.z3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The odd x and y must not survive the frame: the tile returns to -250 and -5. Its z becomes
    // -499 - 1.5 + 1500 = 999.5, and the matching z field follows.
    tiles[i]->SetPosition({3, 7, -499.0f});
    RunFrames(1, 0.1);  // 1.5 m back: past -500
    EXPECT_NEAR(tiles[i]->position().z, -500.5f + 1500.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tiles[i]->position().x, -250.0f);
    EXPECT_FLOAT_EQ(tiles[i]->position().y, -5.0f);
    EXPECT_NEAR(*zs[i], 999.5f, 1e-3f);
  }
}

TEST_F(RepeatTerrainTest, MissingTilesAreSkipped) {
  loop.terrain2 = nullptr;
  // Three frames of 1.5 m each carry the first tile to -4.5 despite the gap.
  RunFrames(3, 0.1);
  EXPECT_NEAR(t1.position().z, -4.5f, 1e-3f);
}

}  // namespace
