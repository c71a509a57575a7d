// Cost of one physics step with a crowd of racers on a course with obstacles: through the engine's
// physics layer, and in a bare Bullet world holding the same bodies with the same velocities, so
// the ratio shows what the layer adds (syncing the scene, writing placements back, reading the
// contacts for the callbacks). A third case runs the whole fixed step of real racers: their walkers
// probe the ground and set their velocities, then the world steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/Mover.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;  // metres between racers at the start
constexpr int kObstacleLayer = 10;

// Where the i-th of count racers starts: a square grid, feet on the ground.
glm::vec3 Start(int i, int count) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float half = (columns - 1) * kSpacing * 0.5f;
  return {(i % columns) * kSpacing - half, 0.0f, (i / columns) * kSpacing - half};
}

// Every racer runs 2 s forward and 2 s back at 7 m/s, each with its own slight drift sideways,
// so racers bump into each other and into the blocks.
glm::vec3 Velocity(int i, int step) {
  const float forward = (step / 100) % 2 == 0 ? 7.0f : -7.0f;
  return {0.7f * std::sin(static_cast<float>(i)), 0.0f, forward};
}

// The course: a ground slab and rows of blocks across it, every 10 m.
struct Block {
  glm::vec3 center;
  glm::vec3 size;
};
std::vector<Block> Course(int count) {
  const float reach = Start(count - 1, count).z + 20.0f;
  std::vector<Block> blocks{{{0.0f, -0.5f, 0.0f}, {2.0f * reach + 20.0f, 1.0f, 2.0f * reach + 20.0f}}};
  for (float z = -reach + 5.0f; z < reach; z += 10.0f)
    for (float x = -reach; x < reach; x += 5.0f) blocks.push_back({{x, 0.25f, z}, {2.5f, 1.1f, 0.8f}});
  return blocks;
}

// The course as static colliders: the ground on the default layer, the blocks on the obstacle layer.
void AddCourse(engine::Engine& engine, int count) {
  for (const Block& b : Course(count)) {
    engine::GameObject& block = engine.CreateGameObject("block");
    block.SetLayer(b.center.y < 0.0f ? 0 : kObstacleLayer);
    block.transform().SetPosition(b.center);
    block.AddComponent<engine::BoxCollider>(b.size);
  }
}

// The racer's shape as the ground probe sets it: a capsule 1.5 m tall and 1 m across whose
// centre stands 1.25 m above the feet.
constexpr float kCapsuleCenter = 1.25f;

void BM_PhysicsStep_EngineLayer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  auto& world = engine.AddSystem<engine::PhysicsWorld>(engine);
  AddCourse(engine, count);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& racer = engine.CreateGameObject("racer");
    racer.transform().SetPosition(Start(i, count));
    auto& body = racer.AddComponent<engine::Rigidbody>();
    body.SetFreezeRotation(true);
    body.SetUseGravity(false);
    auto& capsule = racer.AddComponent<engine::CapsuleCollider>(0.5f, 1.5f);
    capsule.SetCenter({0.0f, kCapsuleCenter, 0.0f});
    bodies.push_back(&body);
  }
  world.SyncTransforms();
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) bodies[static_cast<size_t>(i)]->SetVelocity(Velocity(i, step));
    world.Run(engine::FramePhase::PhysicsStep, engine);
    ++step;
  }
  state.counters["racers"] = count;
}

// The same bodies straight in Bullet: static boxes, capsules with rotation frozen and no gravity.
class BareWorld {
public:
  explicit BareWorld(int count) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    for (const Block& b : Course(count)) {
      auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
      world_.addCollisionObject(object.get());
      shapes_.push_back(std::move(shape));
      statics_.push_back(std::move(object));
    }
    capsule_ = std::make_unique<btCapsuleShape>(0.5f, 0.5f);  // radius, length of the straight part
    btVector3 inertia(0, 0, 0);
    capsule_->calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < count; ++i) {
      const glm::vec3 p = Start(i, count) + glm::vec3(0.0f, kCapsuleCenter, 0.0f);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule_.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setAngularFactor(btVector3(0, 0, 0));
      world_.addRigidBody(body.get());
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
      bodies_.push_back(std::move(body));
    }
  }
  ~BareWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  void Step(int step) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      const glm::vec3 v = Velocity(static_cast<int>(i), step);
      bodies_[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    world_.stepSimulation(kStep, 0, kStep);
  }

private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btCapsuleShape> capsule_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BareWorld world(count);
  int step = 0;
  for (auto _ : state) world.Step(step++);
  state.counters["racers"] = count;
}

// Real racers: body, capsule, ground probe, input and walker; the input follows the same schedule.
void BM_FixedStep_Walkers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  engine.AddSystem<engine::PhysicsWorld>(engine);
  AddCourse(engine, count);
  std::vector<CharacterKeyboardInput*> inputs;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& racer = engine.CreateGameObject("racer");
    racer.transform().SetPosition(Start(i, count));
    engine::Engine::BuildScope scope(engine);
    racer.AddComponent<engine::Rigidbody>();
    racer.AddComponent<engine::CapsuleCollider>();
    racer.AddComponent<Mover>();
    inputs.push_back(&racer.AddComponent<CharacterKeyboardInput>());
    racer.AddComponent<AdvancedWalkerController>();
  }
  clock.Advance(kStep);
  engine.Frame();  // Start, and the racers land
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const glm::vec3 v = Velocity(i, step) / 7.0f;
      inputs[static_cast<size_t>(i)]->direction = {v.x, v.z};
    }
    clock.Advance(kStep);
    engine.Frame();  // one fixed step: every walker, then the world
    ++step;
  }
  state.counters["racers"] = count;
}

BENCHMARK(BM_PhysicsStep_EngineLayer)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_BareBullet)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_Walkers)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
