/*
 * These tests play particle effects through whole engine frames and check when they burst, how
 * many particles they hold and when they stop being alive. Most build an effect with a helper that
 * silences it first, then set its values, play it and count frames. Counts of frames become
 * seconds through the fixture's frame length, with a tolerance of two frames for rounding.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
  // An effect that does not play by itself, so each test sets it up before playing.
  ParticleSystem& MakeEffect(GameObject& go, float duration, float lifetime, bool loop = false) {
    // A new effect starts playing as soon as it is added, so it is stopped and cleared before its
    // values are set. Otherwise particles from the default settings would remain.
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.duration = duration;
    ps.startLifetime = lifetime;
    ps.loop = loop;
    ps.playOnAwake = false;
    return ps;
  }
  // Frames until the effect is no longer alive.
  int FramesUntilDead(const ParticleSystem& ps, bool withChildren = true) {
    // The limit keeps an effect that never dies from hanging the test.
    return FramesUntil([&] { return !ps.IsAlive(withChildren); }, 10000);
  }
};

TEST_F(ParticleSystemTest, PlayOnAwakeBurstsWhenTheObjectBecomesActive) {
  auto& go = engine.CreateGameObject("fx");
  auto& ps = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), ps.emissionCount);
  // Deactivation drops the particles at once, and the next activation plays a new burst.
  go.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  go.SetActive(true);
  EXPECT_EQ(ps.particleCount(), ps.emissionCount);
}

TEST_F(ParticleSystemTest, AliveUntilEmissionEndsAndTheLastParticleDies) {
  struct Case {
    float duration, lifetime;
    double expectedSeconds;  // the later of the two
  };
  // The particles burst out at time 0, so a duration of 0.5 s with a lifetime of 2 s ends at 2 s,
  // not at 2.5 s.
  const Case cases[] = {{1.0f, 0.5f, 1.0}, {0.5f, 2.0f, 2.0}, {1.0f, 1.0f, 1.0}};
  for (const auto& c : cases) {
    auto& go = engine.CreateGameObject("fx");
    auto& ps = MakeEffect(go, c.duration, c.lifetime);
    ps.Play();
    EXPECT_TRUE(ps.IsAlive());
    const int frames = FramesUntilDead(ps);
    EXPECT_NEAR(frames * kFrame, c.expectedSeconds, 2 * kFrame) << c.duration << " / " << c.lifetime;
    EXPECT_TRUE(ps.isStopped());
  }
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheObjectAtStartSpeed) {
  auto& go = engine.CreateGameObject("fx");
  go.transform().SetPosition({5, 0, 0});
  auto& ps = MakeEffect(go, 1.0f, 5.0f);
  ps.startSpeed = 2.0f;
  ps.Play();
  RunFrames(30);  // half a second: one metre out
  ASSERT_EQ(ps.particleCount(), ps.emissionCount);
  // Distances are taken from the object's world position: 2 units per second for 0.5 s is 1. The
  // lifetime of 5 s means none has died yet.
  for (const auto& p : ps.Particles()) EXPECT_NEAR(glm::length(p.position - glm::vec3(5, 0, 0)), 1.0f, 0.05f);
}

TEST_F(ParticleSystemTest, ALoopingEffectBurstsEveryCycleUntilStopped) {
  auto& go = engine.CreateGameObject("fx");
  auto& ps = MakeEffect(go, 0.5f, 10.0f, true);
  ps.emissionCount = 3;
  ps.Play();
  RunFrames(90);  // 1.5 s: bursts at 0, 0.5, 1.0 and 1.5
  // Three bursts of 3 are certain. The fourth falls on the last frame, where rounding decides
  // whether it has happened, so 9 to 12 are accepted. No particle dies, as each lives 10 s.
  EXPECT_GE(ps.particleCount(), 9);
  EXPECT_LE(ps.particleCount(), 12);
  ps.Stop();
  EXPECT_TRUE(ps.IsAlive());  // particles already out live on
  ps.Clear();
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopAndClearRemovesParticlesAtOnce) {
  auto& go = engine.CreateGameObject("fx");
  auto& ps = MakeEffect(go, 1.0f, 5.0f);
  ps.Play();
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ScaledTimeStretchesTheEffect) {
  auto& go = engine.CreateGameObject("fx");
  auto& ps = MakeEffect(go, 1.0f, 1.0f);
  engine.Time().timeScale = 0.5;
  ps.Play();
  // One second of scaled time at half speed takes two seconds of frames.
  EXPECT_NEAR(FramesUntilDead(ps) * kFrame, 2.0, 2 * kFrame);

  engine.Time().timeScale = 0.0;
  ps.Play();
  // Ten seconds of frames at scale 0 bring the effect no nearer its end.
  RunFrames(600);
  EXPECT_TRUE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ChildEffectsKeepTheParentAlive) {
  auto& parent = engine.CreateGameObject("fx");
  auto& child = engine.CreateChild(parent.transform(), "sparks");
  auto& main = MakeEffect(parent, 0.5f, 0.5f);
  auto& sparks = MakeEffect(child, 0.5f, 2.0f);
  main.Play();  // plays the child too
  EXPECT_TRUE(sparks.isPlaying());
  // After 1 s the parent's own effect, done at 0.5 s, is over, while the sparks live until 2 s.
  RunFrames(60);
  EXPECT_FALSE(main.IsAlive(false));
  EXPECT_TRUE(main.IsAlive(true));
  EXPECT_NEAR((60 + FramesUntilDead(main)) * kFrame, 2.0, 2 * kFrame);
}

TEST_F(ParticleSystemTest, AnInactiveChildDoesNotKeepTheParentAlive) {
  auto& parent = engine.CreateGameObject("fx");
  auto& child = engine.CreateChild(parent.transform(), "sparks");
  MakeEffect(child, 5.0f, 5.0f).Play();
  child.SetActive(false);
  // This effect is never played, so only the inactive child could make it count as alive.
  auto& main = MakeEffect(parent, 0.1f, 0.1f);
  EXPECT_FALSE(main.IsAlive());
}

TEST_F(ParticleSystemTest, EmissionIsCappedAndNeedsALifetime) {
  auto& go = engine.CreateGameObject("fx");
  auto& ps = MakeEffect(go, 1.0f, 1.0f);
  ps.emissionCount = 5000;
  ps.maxParticles = 100;
  ps.Play();
  // The cap cuts the burst of 5000 down to 100.
  EXPECT_EQ(ps.particleCount(), 100);
  ps.Clear();
  ps.startLifetime = 0.0f;
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ALoopWithNoDurationStillEnds) {
  auto& go = engine.CreateGameObject("fx");
  // The lifetime is shorter than a frame, so only particles from the newest bursts can still be
  // there.
  auto& ps = MakeEffect(go, 0.0f, 0.01f, true);
  ps.emissionCount = 1;
  ps.Play();
  RunFrames(3);  // a zero cycle must not spin or burst without end
  EXPECT_LE(ps.particleCount(), 2);
}

}  // namespace
}  // namespace engine
