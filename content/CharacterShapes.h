#pragma once

#include "content/CharacterMeshBuilder.h"

/// How each character of the roster is put together from the basic shapes. Sizes are metres in
/// the character's own space: feet at y = 0, facing +z, about 1.5 to 2.2 m tall and no wider than
/// the racer's 1 m body.
class CharacterShapes {
public:
  CharacterShapes() = delete;

  static void Runner(CharacterMeshBuilder& b);     ///< green tracksuit, dark hair
  static void Guard(CharacterMeshBuilder& b);      ///< pink overall, hood, black mask with a ring
  static void Robot(CharacterMeshBuilder& b);      ///< grey boxes, cyan visor, antenna
  static void Penguin(CharacterMeshBuilder& b);    ///< short black egg, white belly, orange beak
  static void Astronaut(CharacterMeshBuilder& b);  ///< white suit, round helmet, gold visor, backpack
  static void Knight(CharacterMeshBuilder& b);     ///< silver armour, pointed helm, red plume, shield
  static void Wizard(CharacterMeshBuilder& b);     ///< wide blue robe, white beard, tall hat
  static void Cat(CharacterMeshBuilder& b);        ///< orange, pointed ears, raised tail
  static void Chef(CharacterMeshBuilder& b);       ///< white jacket, tall puffed hat
  static void Pumpkin(CharacterMeshBuilder& b);    ///< purple suit, big orange pumpkin head
  static void Snowman(CharacterMeshBuilder& b);    ///< three snowballs, carrot nose, top hat
  static void Ninja(CharacterMeshBuilder& b);      ///< black, red headband with tails, sword
  static void Duck(CharacterMeshBuilder& b);       ///< yellow round body, flat beak, webbed feet
  static void Alien(CharacterMeshBuilder& b);      ///< slim green body, huge head, antennae
};
