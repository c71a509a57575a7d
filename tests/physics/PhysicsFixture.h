#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

/// A headless engine with a physics world, and builders for the usual test bodies.
class PhysicsFixture : public EngineFixture {
protected:
  /// One physics step per frame.
  static constexpr double kStep = 0.02;

  void Steps(int n) { RunFrames(n, kStep); }

  /// A static box.
  engine::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          int layer = 0) {
    engine::GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>(size);
    return object;
  }
  /// A dynamic ball.
  engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
    engine::GameObject& object = engine.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>(radius);
    object.AddComponent<engine::Rigidbody>();
    return object;
  }
  /// A trigger box.
  engine::GameObject& TriggerBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    engine::GameObject& object = Box(name, position, size);
    object.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return object;
  }
  /// A ground slab whose top face lies at y = 0.
  engine::GameObject& Ground(int layer = 0) { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}, layer); }

  engine::PhysicsWorld& world = engine.AddSystem<engine::PhysicsWorld>(engine);
};

}  // namespace testing_support
