// A whole headless race frame against a bare Bullet world holding the same bodies, side by side in
// one run: the race is played to its first green phase, then the bodies of its physics world are
// copied into a plain Bullet world (one shape per body, as hand-written Bullet code would hold
// them). Every race frame is then followed by the bare world stepping as many times, each step
// taking the racers' velocities of the moment and casting the same two rays per racer (the
// ground probe and the obstacle probe) with the game's ray test. Goal: the race frame costs at most 1.15 x the bare world,
// and the cost per racer stays flat from 40 to 1000 racers.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessRaceEngine.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"
#include "src/race/GameplayController.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrameCap = 60 * 120;
constexpr float kGroundProbe = 1.4f;    // metres below a racer's centre
constexpr float kObstacleProbe = 1.5f;  // metres ahead
// The same rays are cast the same way: the game's probes use Bullet's GJK ray test, because the
// default one misses a surface a ray starts within a couple of centimetres of (a probe's start).
constexpr unsigned kGameRayTest = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

/// The bodies of a physics world, copied into a world of its own. Shapes are borrowed.
class BareMirror {
public:
  explicit BareMirror(const btDiscreteDynamicsWorld& source) {
    world_.setGravity(source.getGravity());
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Copy(*objects[i]);
  }
  ~BareMirror() {
    for (auto& body : bodies_) world_.removeRigidBody(body.body.get());
    for (auto& object : fixed_) world_.removeCollisionObject(object.get());
  }
  BareMirror(const BareMirror&) = delete;
  BareMirror& operator=(const BareMirror&) = delete;

  /// One step: each racer's velocity as the race has it now, the step, then two rays per racer.
  void Step(float step) {
    for (auto& body : bodies_)
      if (const engine::Rigidbody* source = body.source.Get()) {
        const glm::vec3 v = source->velocity();
        body.body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      }
    world_.stepSimulation(step, 0, step);
    for (auto& body : bodies_) {
      if (body.body->isStaticOrKinematicObject()) continue;
      const btVector3 from = body.body->getWorldTransform().getOrigin();
      btCollisionWorld::ClosestRayResultCallback ground(from, from - btVector3(0, kGroundProbe, 0));
      ground.m_flags = kGameRayTest;
      world_.rayTest(ground.m_rayFromWorld, ground.m_rayToWorld, ground);
      const btVector3 ahead = body.body->getWorldTransform().getBasis().getColumn(2) * kObstacleProbe;
      btCollisionWorld::ClosestRayResultCallback obstacle(from, from + ahead);
      obstacle.m_flags = kGameRayTest;
      world_.rayTest(obstacle.m_rayFromWorld, obstacle.m_rayToWorld, obstacle);
    }
  }
  int dynamicBodies() const {
    int n = 0;
    for (const auto& body : bodies_) n += body.body->isStaticOrKinematicObject() ? 0 : 1;
    return n;
  }

private:
  struct Body {
    std::unique_ptr<btRigidBody> body;
    engine::Ref<engine::Rigidbody> source;
  };

  void Copy(const btCollisionObject& object) {
    // A compound of one child becomes that child, placed where the child stands.
    const btCollisionShape* shape = object.getCollisionShape();
    btTransform placement = object.getWorldTransform();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      if (compound->getNumChildShapes() == 1) {
        placement = placement * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
      }
    }
    auto* own = const_cast<btCollisionShape*>(shape);
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const int group = proxy ? proxy->m_collisionFilterGroup : 1;
    const int mask = proxy ? proxy->m_collisionFilterMask : -1;
    if (const btRigidBody* rigid = btRigidBody::upcast(&object)) {
      const btScalar mass = rigid->getInvMass() > 0 ? 1 / rigid->getInvMass() : 0;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) own->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, own, inertia);
      info.m_startWorldTransform = placement;
      info.m_linearDamping = rigid->getLinearDamping();
      info.m_angularDamping = rigid->getAngularDamping();
      auto copy = std::make_unique<btRigidBody>(info);
      copy->setCollisionFlags(rigid->getCollisionFlags());
      copy->setActivationState(DISABLE_DEACTIVATION);
      copy->setLinearFactor(rigid->getLinearFactor());
      copy->setAngularFactor(rigid->getAngularFactor());
      copy->setLinearVelocity(rigid->getLinearVelocity());
      world_.addRigidBody(copy.get(), group, mask);
      copy->setFlags(rigid->getFlags());
      copy->setGravity(rigid->getGravity());
      engine::Ref<engine::Rigidbody> source;
      if (const engine::PhysicsBody* body = engine::PhysicsBody::Of(&object))
        source = engine::Ref<engine::Rigidbody>(body->owner().rigidbody);
      bodies_.push_back(Body{std::move(copy), source});
      return;
    }
    auto copy = std::make_unique<btCollisionObject>();
    copy->setCollisionShape(own);
    copy->setWorldTransform(placement);
    copy->setCollisionFlags(object.getCollisionFlags());
    world_.addCollisionObject(copy.get(), group, mask);
    fixed_.push_back(std::move(copy));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionObject>> fixed_;
  std::vector<Body> bodies_;
};

double Seconds(SteadyClock::time_point from, SteadyClock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_RaceFrameAgainstBareBullet(benchmark::State& state) {
  const int racers = static_cast<int>(state.range(0));
  const bench::ScratchFolder folder("freezeline_barebench_" + std::to_string(racers));
  {
    engine::ManualClock clock;
    engine::Engine engine(clock, 7);
    engine::PhysicsWorld& physics = bench::SetUpHeadlessRace(engine, folder, racers);
    const auto racing = [] {
      const GameplayController* race = GameplayController::Instance();
      return race && race->GameStatus == GAME_STATUS::playing && race->IsBossAllowMoving;
    };
    bool green = false;
    for (int i = 0; i < kWarmUpFrameCap && !green; ++i) {
      clock.Advance(kFrame);
      engine.Frame();
      green = racing();
    }
    if (!green) {
      state.SkipWithError("the race never reached a green phase");
    } else {
      BareMirror bare(physics.BulletWorld());
      const float step = static_cast<float>(engine.Time().fixedDeltaTime);
      double raceSeconds = 0.0, bareSeconds = 0.0, raceCpu = 0.0, bareCpu = 0.0;
      for (auto _ : state) {
        const double fixedBefore = engine.Time().fixedTime;
        clock.Advance(kFrame);
        const SteadyClock::time_point a = SteadyClock::now();
        const double cpuA = engine::ThreadCpuSeconds();
        engine.Frame();
        const SteadyClock::time_point b = SteadyClock::now();
        const double cpuB = engine::ThreadCpuSeconds();
        const int steps = static_cast<int>(std::lround((engine.Time().fixedTime - fixedBefore) / step));
        for (int k = 0; k < steps; ++k) bare.Step(step);
        const SteadyClock::time_point c = SteadyClock::now();
        const double cpuC = engine::ThreadCpuSeconds();
        raceSeconds += Seconds(a, b);
        bareSeconds += Seconds(b, c);
        raceCpu += cpuB - cpuA;
        bareCpu += cpuC - cpuB;
      }
      const double frames = static_cast<double>(state.iterations());
      state.counters["racers"] = racers;
      state.counters["bare_dynamic_bodies"] = bare.dynamicBodies();
      state.counters["race_frame_us"] = raceSeconds / frames * 1e6;
      state.counters["bare_bullet_us"] = bareSeconds / frames * 1e6;
      state.counters["race_us_per_racer"] = raceSeconds / frames * 1e6 / racers;
      // The goal's figure is measured in processor time: on a machine shared with other work the
      // wall clock also counts whoever held the processor meanwhile. The wall-clock ratio is shown
      // beside it.
      state.counters["race_over_bare_x"] = bareCpu > 0.0 ? raceCpu / bareCpu : 0.0;
      state.counters["race_over_bare_wall_x"] = bareSeconds > 0.0 ? raceSeconds / bareSeconds : 0.0;
      state.counters["race_cpu_us_per_racer"] = raceCpu / frames * 1e6 / racers;
      state.counters["target_at_most_x"] = 1.15;
    }
  }
}
BENCHMARK(BM_RaceFrameAgainstBareBullet)
    ->Arg(40)
    ->Arg(400)
    ->Arg(1000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
