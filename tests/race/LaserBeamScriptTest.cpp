#include "src/race/LaserBeamScript.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "tests/support/EngineFixture.h"

namespace {

// What the templates' builders made; it outlives the engine.
struct Copies {
  std::vector<engine::Ref<engine::GameObject>> beams, flashes, impacts;
};

// A gun at (0, 8, 0) with a beam (a line with a material all beams share), a muzzle flash and an
// impact.
class LaserBeamScriptTest : public Copies, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    material = engine::Material::Create("Beam");
    const engine::Prefab& beam = engine.Prefabs().Register("Effects/Beam", [this](engine::GameObject& object) {
      object.AddComponent<engine::LineRenderer>().sharedMaterial = material;
      beams.emplace_back(&object);
    });
    const engine::Prefab& flash = engine.Prefabs().Register(
        "Effects/Flash", [this](engine::GameObject& object) { flashes.emplace_back(&object); });
    const engine::Prefab& impact = engine.Prefabs().Register(
        "Effects/Impact", [this](engine::GameObject& object) { impacts.emplace_back(&object); });
    auto& muzzle = engine.CreateGameObject("LaserGun");
    muzzle.transform().SetPosition(kGun);
    gun = &muzzle.AddComponent<LaserBeamScript>();
    gun->beamLineRendererPrefab = {&beam};
    gun->beamStartPrefab = {&flash};
    gun->beamEndPrefab = {&impact};
    RunFrames(1);
  }
  static int Alive(const std::vector<engine::Ref<engine::GameObject>>& copies) {
    int n = 0;
    for (const auto& copy : copies) n += copy ? 1 : 0;
    return n;
  }

  static constexpr glm::vec3 kGun{0.0f, 8.0f, 0.0f};
  std::shared_ptr<engine::Material> material;
  LaserBeamScript* gun = nullptr;
};

TEST_F(LaserBeamScriptTest, ABeamRunsFromTheMuzzleToTheRacerWithFlashAndImpactFacingEachOther) {
  const glm::vec3 target{0.0f, 2.0f, 8.0f};  // 10 m from the muzzle
  gun->ShootToTranform(target);
  ASSERT_EQ(beams.size(), 1u);
  ASSERT_EQ(flashes.size(), 1u);
  ASSERT_EQ(impacts.size(), 1u);
  engine::LineRenderer* line = gun->line.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line, beams[0]->GetComponent<engine::LineRenderer>());
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->positions()[0], kGun);
  EXPECT_EQ(line->positions()[1], target);
  EXPECT_EQ(flashes[0]->transform().position(), kGun);
  EXPECT_EQ(impacts[0]->transform().position(), target);
  const glm::vec3 along = glm::normalize(target - kGun);
  EXPECT_GT(glm::dot(flashes[0]->transform().forward(), along), 0.9999f);
  EXPECT_GT(glm::dot(impacts[0]->transform().forward(), -along), 0.9999f);
}

// One repetition of the texture per 3 m of beam; the shared texture scrolls back 8 units per
// second of game time with every shot.
TEST_F(LaserBeamScriptTest, TheTextureStretchesOverTheBeamAndScrollsWithEveryShot) {
  struct Case {
    float lengthScale, scrollSpeed;
    glm::vec3 target;
    float wantScale;
  };
  const Case cases[] = {
      {3.0f, 8.0f, {0.0f, 2.0f, 8.0f}, 10.0f / 3.0f},
      {3.0f, 8.0f, {0.0f, 8.0f, 3.0f}, 1.0f},
      {2.0f, 4.0f, {0.0f, 2.0f, 8.0f}, 5.0f},  // a gun the scene set otherwise
  };
  EXPECT_EQ(gun->textureLengthScale, 3.0f);
  EXPECT_EQ(gun->textureScrollSpeed, 8.0f);
  engine.Time().timeScale = 0.5;
  RunFrames(1, 0.02);  // frames of 0.01 s of game time
  float offset = 0.0f;
  for (const Case& c : cases) {
    gun->textureLengthScale = c.lengthScale;
    gun->textureScrollSpeed = c.scrollSpeed;
    gun->ShootToTranform(c.target);
    offset -= 0.01f * c.scrollSpeed;
    EXPECT_NEAR(material->mainTextureScale.x, c.wantScale, 1e-4f);
    EXPECT_EQ(material->mainTextureScale.y, 1.0f);
    EXPECT_NEAR(material->mainTextureOffset.x, offset, 1e-5f);
    EXPECT_EQ(material->mainTextureOffset.y, 0.0f);
  }
}

// The shot clears away after 300 ms of real time, whatever the game's time scale.
TEST_F(LaserBeamScriptTest, TheShotLastsThreeHundredMillisecondsOfRealTime) {
  for (double timeScale : {1.0, 0.5, 0.0}) {
    engine.Time().timeScale = timeScale;
    const size_t first = beams.size();
    gun->ShootToTranform({0.0f, 1.3f, 5.0f});
    gun->ShootToTranform({2.0f, 1.3f, 5.0f});  // two in flight, each with its own copies
    EXPECT_EQ(gun->line.Get(), beams.back()->GetComponent<engine::LineRenderer>()) << "line is the newest";
    RunFrames(28, 0.01);
    EXPECT_EQ(Alive(beams), 2) << timeScale;
    EXPECT_EQ(Alive(flashes) + Alive(impacts), 4);
    RunFrames(4, 0.01);
    EXPECT_EQ(Alive(beams), 0) << timeScale;
    EXPECT_EQ(Alive(flashes) + Alive(impacts), 0);
    EXPECT_EQ(beams.size(), first + 2);
  }
}

}  // namespace
