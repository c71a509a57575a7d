#pragma once

#include <memory>
#include <string>

#include "content/CharacterMeshBuilder.h"
#include "engine/render/Mesh.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class Transform;
}  // namespace engine

/// The fourteen characters of the roster, by roster index, each built from the basic shapes into
/// one mesh whose vertex colours carry its look: one material then dresses a whole character (the
/// normal look lets the colours show, the locked look darkens it all). Every model stands with its
/// feet at y = 0 and faces +z, and carries a red outline, hidden at first.
class CharacterModels {
public:
  CharacterModels() = delete;

  /// Number of characters.
  static constexpr int kCount = 14;

  /// The character's name ("Runner", "Guard", ...); empty outside the roster.
  static std::string Name(int index);
  /// How far from the camera (metres) a racer is drawn with its far build. The race's camera
  /// hangs some 6 m from the player's model, and the racers running at its side stand 9 m off:
  /// the near build dresses those few; beyond, at 540 x 960 under the race's 60 degree view, a
  /// racer stands under 160 pixels tall, where the far build's eight-sided heads read as round.
  static constexpr float kFarDistance = 9.5f;

  /// The character's mesh, built freshly: the race's near build by default.
  static engine::Mesh BuildMesh(int index, CharacterDetail detail = CharacterDetail::Near);
  /// The character's mesh at this detail, built once per engine and shared under
  /// "Characters/<name>" (the near build), "Characters/<name>/Far" or "Characters/<name>/CloseUp".
  static std::shared_ptr<const engine::Mesh> Mesh(engine::Engine& engine, int index,
                                                  CharacterDetail detail = CharacterDetail::Near);
  /// The character's far build, built once per engine and shared under "Characters/<name>/Far".
  static std::shared_ptr<const engine::Mesh> FarMesh(engine::Engine& engine, int index);
  /// The character's stand-in in the sun's shadow map, built once per engine: a coarse capsule
  /// filling its body's outline, under "Characters/<name>/Shadow".
  static std::shared_ptr<const engine::Mesh> ShadowMesh(engine::Engine& engine, int index);
  /// A model object under parent, named after the character: one mesh renderer with the material
  /// (in a race the near build, the far build in its place beyond kFarDistance; on a close-up
  /// screen the close-up build alone; its shadow cast by the stand-in), and an outline effect
  /// (red, width 0).
  static engine::GameObject& Build(engine::Engine& engine, engine::Transform& parent, int index,
                                   std::shared_ptr<engine::Material> material,
                                   CharacterDetail detail = CharacterDetail::Near);
  /// The same model, hidden and not yet dressed: its meshes are built (or taken from the shared
  /// ones) the first time it is shown. A screen that shows one character at a time pays for the
  /// others only when the player turns to them.
  static engine::GameObject& BuildHidden(engine::Engine& engine, engine::Transform& parent, int index,
                                         std::shared_ptr<engine::Material> material,
                                         CharacterDetail detail = CharacterDetail::Near);
  /// The normal look: white, so the character's own colours show.
  static std::shared_ptr<engine::Material> UnlockMaterial();
  /// The locked look: a pale see-through ghost of the character, plainly one not yet owned (not a
  /// lighting fault); the panel's lock says why.
  static std::shared_ptr<engine::Material> LockMaterial();
};
