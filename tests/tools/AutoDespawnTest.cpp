/*
 * Spawns pooled objects, runs frames until a component on them ends their life, and checks when
 * that happens and where the object ends up. Registered builder functions attach the component
 * under test and SmartPool makes the copies. The fixture then counts frames until a copy is
 * switched off and back under the pool's container. Spawning again shows whether the pool hands
 * out that same object, which is how restarted timers and remembered values are checked.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "src/tools/AutoDeActiveAfterDelay.h"
#include "src/tools/AutoDeactiveParticle.h"
#include "src/tools/AutoDespawnAfterFinishAnimation.h"
#include "src/tools/AutoDespawnAfterSeconds.h"
#include "src/tools/AutoDespawnParticle.h"
#include "src/tools/SmartPool.h"
#include "tests/support/EngineFixture.h"

namespace Oxwelle::Tools {
namespace {

using engine::GameObject;

class AutoDespawnTest : public testing_support::EngineFixture {
protected:
  void SetUp() override { pool = &engine.CreateGameObject("Pool").AddComponent<SmartPool>(); }

  // Both conditions matter: an object that merely switched itself off is inactive too, but does
  // not sit under the pool's container.
  bool Parked(const GameObject& go) const {
    return !go.activeSelf() && go.transform().parent() == &pool->Container().transform();
  }
  // Seconds of frames until the object is parked in the pool.
  double SecondsUntilParked(const GameObject& go) {
    // Counts frames, not scaled game time, so a 1 s delay at timeScale 0.5 reads as 2 s. The limit
    // of 2000 frames ends the wait if the object is never given back.
    return FramesUntil([&] { return Parked(go); }, 2000) * kFrame;
  }

  template <typename Timer>
  const engine::Prefab& TimedTemplate(const std::string& path, float delay) {
    return engine.Prefabs().Register(path,
                                     [delay](GameObject& go) { go.AddComponent<Timer>().delay = delay; });
  }
  // A delay of 0 lets the component take the length of Pop, 2 s. Idle lasts 9 s, so measuring the
  // wrong state would show up in the timing.
  const engine::Prefab& AnimatedTemplate(float delay, bool autoPlay = true) {
    return engine.Prefabs().Register("Effect/Pop", [delay, autoPlay](GameObject& go) {
      auto& model = go.GetEngine().CreateChild(go.transform(), "model");
      auto& animator = model.AddComponent<engine::Animator>();
      animator.AddState("Idle", 9.0f, true);
      animator.AddState("Pop", 2.0f);
      auto& despawn = go.AddComponent<AutoDespawnAfterFinishAnimation>();
      despawn.delay = delay;
      despawn.animationName = "Pop";
      despawn.AutoPlay = autoPlay;
    });
  }

  SmartPool* pool = nullptr;
};

TEST_F(AutoDespawnTest, TimedComponentsGiveBackAfterTheirDelayInGameTime) {
  struct Case {
    const char* path;
    const engine::Prefab* prefab;
  };
  // The addresses are kept while the second template is registered, so the references Register
  // returns must stay valid across later registrations.
  const Case cases[] = {{"seconds", &TimedTemplate<AutoDespawnAfterSeconds>("Effect/A", 1.0f)},
                        {"delay", &TimedTemplate<AutoDeActiveAfterDelay>("Effect/B", 1.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Undoes the half speed left by the previous case.
    engine.Time().timeScale = 1.0;
    GameObject* obj = pool->Spawn(c.prefab, nullptr);
    EXPECT_NEAR(SecondsUntilParked(*obj), 1.0, 1.5 * kFrame);

    // Respawning restarts the timer; half-speed time doubles it.
    engine.Time().timeScale = 0.5;
    EXPECT_EQ(pool->Spawn(c.prefab, nullptr), obj);
    EXPECT_NEAR(SecondsUntilParked(*obj), 2.0, 1.5 * kFrame);
  }
}

TEST_F(AutoDespawnTest, ACopyGivenBackEarlyGetsNoLateSecondDespawn) {
  const engine::Prefab& prefab = TimedTemplate<AutoDespawnAfterSeconds>("Effect/A", 1.0f);
  GameObject* obj = pool->Spawn(&prefab, nullptr);
  RunFrames(30);
  pool->Despawn(obj);
  RunFrames(6);
  // The same object must come back, or a leftover timer on it would go unnoticed.
  ASSERT_EQ(pool->Spawn(&prefab, nullptr), obj);
  // The first timer would have fired at frame 60; this reaches frame 66 since the first spawn, but
  // only frame 30 of the second life, leaving 0.5 s.
  RunFrames(30);  // past the first timer's deadline
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_NEAR(SecondsUntilParked(*obj), 0.5, 1.5 * kFrame);
}

TEST_F(AutoDespawnTest, FinishedAnimationMeasuresItsLengthOnceAndGivesBack) {
  GameObject* obj = pool->Spawn(&AnimatedTemplate(0.0f), nullptr);
  auto* despawn = obj->GetComponent<AutoDespawnAfterFinishAnimation>();
  ASSERT_NE(despawn->Animator.Get(), nullptr);
  EXPECT_TRUE(despawn->Animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
  EXPECT_FLOAT_EQ(despawn->delay, 2.0f);
  EXPECT_NEAR(SecondsUntilParked(*obj), 2.0, 1.5 * kFrame);

  // The clip gets longer; the measured value stays.
  despawn->Animator->AddState("Pop", 5.0f);
  // Registers the same path again and still expects the parked copy, whose delay now holds the
  // measured 2 s rather than the new 5 s.
  ASSERT_EQ(pool->Spawn(&AnimatedTemplate(0.0f), nullptr), obj);
  EXPECT_FLOAT_EQ(despawn->delay, 2.0f);
  EXPECT_NEAR(SecondsUntilParked(*obj), 2.0, 1.5 * kFrame);
}

TEST_F(AutoDespawnTest, AFixedDelayOverridesTheAnimationLength) {
  GameObject* obj = pool->Spawn(&AnimatedTemplate(0.5f), nullptr);
  EXPECT_NEAR(SecondsUntilParked(*obj), 0.5, 1.5 * kFrame);
}

TEST_F(AutoDespawnTest, WithoutAutoPlayOtherCodeStartsTheAnimation) {
  GameObject* obj = pool->Spawn(&AnimatedTemplate(0.0f, false), nullptr);
  auto* despawn = obj->GetComponent<AutoDespawnAfterFinishAnimation>();
  // 300 frames are 5 s, well past the 2 s of Pop, so a countdown started at spawn would have ended
  // by now.
  RunFrames(300);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_TRUE(despawn->Animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  despawn->StartCoroutine(despawn->PlayAnimation());
  EXPECT_NEAR(SecondsUntilParked(*obj), 2.0, 1.5 * kFrame);
}

TEST_F(AutoDespawnTest, WithoutAnAnimatorTheDelayAloneCounts) {
  const auto& prefab = engine.Prefabs().Register("Effect/Bare", [](GameObject& go) {
    go.AddComponent<AutoDespawnAfterFinishAnimation>().delay = 0.25f;
  });
  // Capture starts before Spawn because the message is expected during the spawn itself, with no
  // frame run in between.
  engine::LogCapture log(engine.Logger());
  GameObject* obj = pool->Spawn(&prefab, nullptr);
  EXPECT_TRUE(log.Contains("no Animator found"));
  EXPECT_NEAR(SecondsUntilParked(*obj), 0.25, 1.5 * kFrame);
}

// A template with a short effect on a child and the watching component next to it.
const engine::Prefab& ParticleTemplate(engine::Engine& e, const std::string& path, bool onChild,
                                       bool deactivate) {
  // The flags are captured by value so the builder can still run after this function has returned.
  return e.Prefabs().Register(path, [onChild, deactivate](GameObject& go) {
    GameObject& holder = onChild ? go.GetEngine().CreateChild(go.transform(), "fx") : go;
    auto& ps = holder.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.5f;
    ps.startLifetime = 1.0f;
    if (deactivate)
      holder.AddComponent<AutoDeactiveParticle>().isGotParrent = onChild;
    else
      holder.AddComponent<AutoDespawnParticle>().isGotParrent = onChild;
  });
}

TEST_F(AutoDespawnTest, FinishedEffectGivesBackItsObjectOrItsParent) {
  struct Case {
    bool onChild;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.onChild ? "parent" : "self");
    GameObject* obj =
        pool->Spawn(&ParticleTemplate(engine, c.onChild ? "Fx/Child" : "Fx/Self", c.onChild, false), nullptr);
    // The expected 1 s matches startLifetime, not the 0.5 s duration or their sum of 1.5 s.
    EXPECT_NEAR(SecondsUntilParked(*obj), 1.0, 2.5 * kFrame);
    if (c.onChild) {
      // Only the parent is switched off; the child keeps its own active flag.
      EXPECT_TRUE(obj->transform().GetChild(0)->gameObject().activeSelf());
    }
  }
}

TEST_F(AutoDespawnTest, FinishedEffectOnlySwitchesOffWithTheDeactivatingComponent) {
  const auto& prefab = ParticleTemplate(engine, "Fx/Off", true, true);
  GameObject* obj = pool->Spawn(&prefab, nullptr);
  EXPECT_GT(FramesUntil([&] { return !obj->activeSelf(); }, 2000), 0);
  EXPECT_EQ(obj->transform().parent(), nullptr);  // not given back
  // The switched-off copy never returned to the pool, so a new spawn must be a different object.
  EXPECT_NE(pool->Spawn(&prefab, nullptr), obj);
}

TEST_F(AutoDespawnTest, ParentActionWithNoParentActsOnTheObjectItself) {
  auto& loose = engine.CreateGameObject("loose");
  auto& ps = loose.AddComponent<engine::ParticleSystem>();
  // Stopped and cleared beforehand, so the effect already counts as finished and one frame is
  // enough.
  ps.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  loose.AddComponent<AutoDeactiveParticle>().isGotParrent = true;
  RunFrames(1);
  EXPECT_FALSE(loose.activeSelf());
}

}  // namespace
}  // namespace Oxwelle::Tools
