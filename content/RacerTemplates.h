#pragma once

#include <memory>

#include "engine/anim/AnimatorGraph.h"

namespace engine {
class Engine;
class GameObject;
class Material;
}  // namespace engine

/// The racer templates: every racer is one body (capsule, ground probe, input source, walker,
/// animation driver) with its model under "Model", and its controller on top.
///
/// Children of a racer, in order: 0 "Model" (the animator; its "Rig" holds the character models),
/// 1 "NameTag" on computer racers (a flag picture and the name, over the head), then "Blood" (the
/// blood effect, hidden until the racer dies).
class RacerTemplates {
public:
  RacerTemplates() = delete;

  /// Template paths.
  static constexpr const char* kPlayerPath = "Racers/Player";
  static constexpr const char* kNpcPath = "Racers/NPC";
  /// The layer racers' bodies are on. Racers are ground to each other: one that lands on another's
  /// head stands there until it walks off.
  static constexpr int kRacerLayer = 8;
  /// The layer of obstacles, which the computer racers look out for.
  static constexpr int kObstacleLayer = 10;

  /// Registers both templates with the engine.
  static void Register(engine::Engine& engine);
  /// The player's racer: all fourteen character models, the model switcher, the player's controller
  /// and the touch and key bindings.
  static void BuildPlayer(engine::GameObject& racer);
  /// A computer racer wearing one character drawn at random, in the given skin. The crowd shares
  /// one skin, so racers wearing the same character are drawn together in one call. Racers built
  /// with the same holder share their animation graphs' lists.
  using SharedGraphs = std::shared_ptr<engine::AnimatorGraph::SharedIndex>;
  static void BuildNpc(engine::GameObject& racer, std::shared_ptr<engine::Material> skin,
                       const SharedGraphs& graphs = nullptr);
};

/// Registers the racer templates ("Racers/Player", "Racers/NPC").
void RegisterRacerTemplates(engine::Engine& engine);
