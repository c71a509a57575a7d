/*
 * Assembles the game object tree of a racer on an object the prefab system hands in. Both builders
 * first call BuildRacer for the shared body and the empty rig, then hang the extra children and
 * the character models on it, and add the racer's controller last, once everything it points to
 * exists. Children are found by position, so the order of the build calls is part of the result.
 * Register ties the two builders to their template paths.
 */
#include "content/RacerTemplates.h"

#include "content/CharacterModels.h"
#include "content/FlagPictures.h"
#include "content/PlayerTouchInput.h"
#include "content/RacerClips.h"
#include "content/RacerPoseDriver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/AnimationControl.h"
#include "src/racers/ChangeModelController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/Mover.h"
#include "src/racers/NPCController.h"
#include "src/racers/PlayerController.h"
#include "src/racers/TextMesh.h"

// The templates and the computer racers' controller each declare the obstacle layer. If one number
// changed alone, obstacles would sit on a layer the controller does not look at, so the build
// stops instead.
static_assert(RacerTemplates::kObstacleLayer == NPCController::kObstacleLayer);

namespace {

// Returns the inner "Rig" and not "Model", because the character models hang under the rig while
// the animator sits one level up. BuildRacer gets back to "Model" through the rig's parent, so the
// rig must stay its direct child. The graphs holder is null for the player.
engine::Transform& BuildModel(engine::GameObject& racer, const RacerTemplates::SharedGraphs& graphs) {
  engine::Engine& engine = racer.GetEngine();
  engine::GameObject& model = engine.CreateChild(racer.transform(), "Model");
  auto& animator = model.AddComponent<engine::Animator>();
  RacerClips::AddStates(animator);
  auto& graph = model.AddComponent<engine::AnimatorGraph>();
  RacerClips::AddTransitions(graph);
  graph.ShareIndex(graphs);
  model.AddComponent<RacerPoseDriver>();
  return engine.CreateChild(model.transform(), "Rig").transform();
}

// Call this after BuildRacer and before BuildBlood, or the tag loses its place as child 1. The
// flag and the name are children of the tag, so moving the tag moves both.
void BuildNameTag(engine::GameObject& racer) {
  engine::Engine& engine = racer.GetEngine();
  engine::GameObject& tag = engine.CreateChild(racer.transform(), "NameTag");
  tag.transform().SetLocalPosition({0.0f, 2.55f, 0.0f});
  engine::GameObject& flag = engine.CreateChild(tag.transform(), "Flag");
  flag.transform().SetLocalPosition({-0.55f, 0.0f, 0.0f});
  auto& picture = flag.AddComponent<engine::SpriteRenderer>();
  picture.size = {0.36f, 0.24f};
  picture.opaque = true;  // the flags cover their whole quad: the crowd's flags share a call
  engine.CreateChild(tag.transform(), "Name").AddComponent<TextMesh>();
}

// Builds the effect complete but inactive and returns it, so that the caller can store it in the
// walker's Bloodpf. A cycle lasts 0.5 s and a particle 0.8 s, so while the object is active a new
// cycle starts before the last one's particles are gone.
engine::GameObject& BuildBlood(engine::GameObject& racer) {
  engine::GameObject& blood = racer.GetEngine().CreateChild(racer.transform(), "Blood");
  blood.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
  auto& particles = blood.AddComponent<engine::ParticleSystem>();
  particles.loop = true;
  particles.duration = 0.5f;
  particles.emissionCount = 8;
  particles.startLifetime = 0.8f;
  particles.startSpeed = 1.2f;
  auto& look = blood.AddComponent<engine::ParticleSystemRenderer>();
  look.color = {0.7f, 0.02f, 0.02f, 1.0f};
  look.additive = false;
  look.size = 0.2f;
  blood.SetActive(false);
  return blood;
}

// Everything the player's and the computer's racers share; returns the rig for the models.
engine::Transform& BuildRacer(engine::GameObject& racer, const RacerTemplates::SharedGraphs& graphs) {
  racer.SetLayer(RacerTemplates::kRacerLayer);
  auto& body = racer.AddComponent<engine::Rigidbody>();
  // With rotation frozen, a collision cannot tip the capsule over. With the engine's gravity off,
  // any fall has to come from the racer's own components.
  body.SetFreezeRotation(true);
  body.SetUseGravity(false);
  racer.AddComponent<engine::CapsuleCollider>();
  racer.AddComponent<Mover>();

  // Computer racers get this input component too: BuildNpc hands it to their controller just as
  // BuildPlayer does to the player's.
  racer.AddComponent<CharacterKeyboardInput>();
  auto& walker = racer.AddComponent<AdvancedWalkerController>();
  walker.AnimationControl = &racer.AddComponent<AnimationControl>();
  engine::Transform& rig = BuildModel(racer, graphs);
  // The walker is given "Model", the parent of the returned rig, so the animator and all character
  // models lie below the transform it holds.
  walker.tfModel = rig.parent();
  return rig;
}

}  // namespace

// The player has no name tag, so the blood effect is child 1 here and child 2 on a computer racer.
// Code that looks children up by index must allow for that.
void RacerTemplates::BuildPlayer(engine::GameObject& racer) {
  engine::Engine& engine = racer.GetEngine();
  engine::Transform& rig = BuildRacer(racer, nullptr);
  auto& walker = *racer.GetComponent<AdvancedWalkerController>();
  walker.Bloodpf = &BuildBlood(racer);

  auto& models = racer.AddComponent<ChangeModelController>();
  models.matUnlock = CharacterModels::UnlockMaterial();
  models.matLock = CharacterModels::LockMaterial();
  // Models are added in character order, so position i in ListModel is character i. All of them
  // share the one rig and start in the unlocked material.
  for (int i = 0; i < CharacterModels::kCount; ++i)
    models.ListModel.emplace_back(&CharacterModels::Build(engine, rig, i, models.matUnlock));

  auto& player = racer.AddComponent<Tessaly::PlayerController>();
  player.AWC = &walker;
  player.CharacterInput = racer.GetComponent<CharacterKeyboardInput>();
  player.ChangeModelController = &models;
  racer.AddComponent<PlayerTouchInput>();
}

// The skin is taken by value and moved into the single model built here. The caller's own pointer
// stays valid for the next racer.
void RacerTemplates::BuildNpc(engine::GameObject& racer, std::shared_ptr<engine::Material> skin,
                              const SharedGraphs& graphs) {
  engine::Engine& engine = racer.GetEngine();
  engine::Transform& rig = BuildRacer(racer, graphs);
  BuildNameTag(racer);
  auto& walker = *racer.GetComponent<AdvancedWalkerController>();
  walker.Bloodpf = &BuildBlood(racer);
  // Each computer racer takes one number from the engine's shared generator, so building one more
  // or one fewer shifts every later draw.
  const int look = engine.Rng().Range(0, CharacterModels::kCount);
  CharacterModels::Build(engine, rig, look, std::move(skin));

  auto& npc = racer.AddComponent<NPCController>();
  npc.AWC = &walker;
  npc.CharacterInput = racer.GetComponent<CharacterKeyboardInput>();
}

void RacerTemplates::Register(engine::Engine& engine) {
  // The skin and the graph holder below are created once, at registration, and live in the stored
  // function. Each racer it builds receives the same two objects; creating them inside the
  // function body would give every racer its own and end the sharing.
  engine.Prefabs().Register(kPlayerPath, BuildPlayer);
  // The crowd's animation graphs are all alike: they share one copy of what they try each frame.
  engine.Prefabs().Register(kNpcPath, [skin = CharacterModels::UnlockMaterial(),
                                       graphs = std::make_shared<engine::AnimatorGraph::SharedIndex>()](
                                          engine::GameObject& racer) { BuildNpc(racer, skin, graphs); });
  FlagPictures::Register(engine);  // the pictures the name tags' flags are drawn from
}

void RegisterRacerTemplates(engine::Engine& engine) { RacerTemplates::Register(engine); }
