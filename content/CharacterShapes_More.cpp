#include "content/CharacterShapes.h"
#include "content/CharacterShapes_Parts.h"

using namespace character_parts;

void CharacterShapes::Cat(CharacterMeshBuilder& b) {
  const glm::vec4 ginger{0.95f, 0.55f, 0.15f, 1.0f};
  const glm::vec4 pink{1.0f, 0.6f, 0.7f, 1.0f};
  Legs(b, ginger, kWhite, 0.7f, 0.22f);
  b.Add(Ball(), {0.0f, 1.0f, 0.0f}, ginger, {0.6f, 0.72f, 0.44f});
  b.Add(Ball(), {0.0f, 0.98f, 0.1f}, kWhite, {0.36f, 0.5f, 0.3f});
  Arms(b, ginger, kWhite, 1.28f, 0.34f);
  b.Add(Tube(), {0.0f, 1.05f, -0.42f}, ginger, {0.09f, 0.7f, 0.09f}, {-40.0f, 0.0f, 0.0f});  // tail
  b.Add(Ball(), {0.0f, 1.52f, 0.0f}, ginger, {0.48f, 0.42f, 0.44f});
  b.AddPair(Spike(), {0.15f, 1.78f, -0.02f}, ginger, {0.16f, 0.24f, 0.1f}, {0.0f, 0.0f, -16.0f});
  b.Add(Ball(), {0.0f, 1.46f, 0.2f}, kWhite, {0.22f, 0.14f, 0.12f});
  b.Add(Ball(), {0.0f, 1.52f, 0.26f}, pink, glm::vec3(0.06f));
  b.AddPair(Ball(), {0.1f, 1.6f, 0.2f}, glm::vec4(0.3f, 0.8f, 0.3f, 1.0f), {0.08f, 0.1f, 0.04f});
}

void CharacterShapes::Chef(CharacterMeshBuilder& b) {
  Legs(b, kBlack, kBlack);
  b.Add(Cube(), {0.0f, 1.05f, 0.0f}, kWhite, {0.6f, 0.66f, 0.38f});
  b.AddPair(Ball(), {0.1f, 1.15f, 0.19f}, kBlack, glm::vec3(0.05f));  // buttons
  b.Add(Ball(), {0.0f, 1.36f, 0.12f}, kRed, {0.3f, 0.12f, 0.14f});    // neckerchief
  Arms(b, kWhite, kSkin);
  b.Add(Ball(), {0.0f, 1.6f, 0.0f}, kSkin, glm::vec3(0.36f));
  b.Add(Ball(), {0.0f, 1.58f, 0.17f}, kBlack, {0.18f, 0.04f, 0.04f});  // moustache
  b.AddPair(Ball(), {0.065f, 1.65f, 0.16f}, kBlack, {0.04f, 0.055f, 0.03f});
  b.Add(Tube(), {0.0f, 1.9f, 0.0f}, kWhite, {0.34f, 0.34f, 0.34f});
  b.Add(Ball(), {0.0f, 2.12f, 0.0f}, kWhite, {0.5f, 0.26f, 0.5f});
}

void CharacterShapes::Pumpkin(CharacterMeshBuilder& b) {
  const glm::vec4 purple{0.35f, 0.15f, 0.45f, 1.0f};
  const glm::vec4 stem{0.2f, 0.55f, 0.15f, 1.0f};
  Legs(b, purple, kBlack);
  b.Add(Cube(), {0.0f, 1.02f, 0.0f}, purple, {0.54f, 0.6f, 0.32f});
  Arms(b, purple, kBlack, 1.28f, 0.34f);
  b.Add(Ball(), {0.0f, 1.58f, 0.0f}, kOrange, {0.74f, 0.56f, 0.66f});
  b.AddPair(Ball(), {0.22f, 1.58f, 0.0f}, kOrange, {0.36f, 0.52f, 0.6f});  // ribs
  b.Add(Tube(), {0.0f, 1.9f, 0.0f}, stem, {0.09f, 0.16f, 0.09f});
  b.AddPair(Spike(), {0.12f, 1.66f, 0.3f}, kBlack, {0.1f, 0.1f, 0.04f}, {90.0f, 0.0f, 0.0f});  // eyes
  b.Add(Cube(), {0.0f, 1.46f, 0.32f}, kBlack, {0.26f, 0.05f, 0.03f});                          // grin
}

void CharacterShapes::Snowman(CharacterMeshBuilder& b) {
  b.Add(Ball(), {0.0f, 0.4f, 0.0f}, kWhite, glm::vec3(0.82f));
  b.Add(Ball(), {0.0f, 1.04f, 0.0f}, kWhite, glm::vec3(0.62f));
  b.Add(Ball(), {0.0f, 1.55f, 0.0f}, kWhite, glm::vec3(0.46f));
  for (float y : {0.92f, 1.08f, 1.22f}) b.Add(Ball(), {0.0f, y, 0.3f}, kBlack, glm::vec3(0.06f));
  b.AddPair(Tube(), {0.38f, 1.12f, 0.0f}, glm::vec4(0.45f, 0.28f, 0.12f, 1.0f), {0.04f, 0.36f, 0.04f},
            {0.0f, 0.0f, 55.0f});  // twig arms
  b.Add(Spike(), {0.0f, 1.55f, 0.32f}, kOrange, {0.08f, 0.24f, 0.08f}, {90.0f, 0.0f, 0.0f});
  b.AddPair(Ball(), {0.09f, 1.63f, 0.2f}, kBlack, glm::vec3(0.06f));
  b.Add(Tube(), {0.0f, 1.77f, 0.0f}, kBlack, {0.52f, 0.03f, 0.52f});
  b.Add(Tube(), {0.0f, 1.94f, 0.0f}, kBlack, {0.32f, 0.34f, 0.32f});
  b.Add(Tube(), {0.0f, 1.82f, 0.0f}, kRed, {0.33f, 0.05f, 0.33f});
}

void CharacterShapes::Ninja(CharacterMeshBuilder& b) {
  const glm::vec4 brown{0.45f, 0.28f, 0.12f, 1.0f};
  Legs(b, kBlack, kBlack, 0.75f, 0.2f);
  b.Add(Cube(), {0.0f, 1.04f, 0.0f}, kBlack, {0.5f, 0.62f, 0.3f});
  b.Add(Cube(), {0.0f, 0.78f, 0.0f}, kRed, {0.52f, 0.06f, 0.32f});  // sash
  Arms(b, kBlack, kBlack, 1.33f, 0.32f);
  b.Add(Cube(), {0.0f, 1.2f, -0.2f}, brown, {0.06f, 0.9f, 0.05f}, {0.0f, 0.0f, 35.0f});  // sword on the back
  b.Add(Ball(), {0.0f, 1.6f, 0.0f}, kBlack, glm::vec3(0.36f));
  b.Add(Cube(), {0.0f, 1.62f, 0.16f}, kSkin, {0.28f, 0.07f, 0.05f});
  b.AddPair(Ball(), {0.06f, 1.62f, 0.185f}, kBlack, {0.04f, 0.045f, 0.02f});  // eyes in the slit
  b.Add(Tube(), {0.0f, 1.71f, 0.0f}, kRed, {0.38f, 0.06f, 0.38f});
  b.AddPair(Cube(), {0.07f, 1.62f, -0.28f}, kRed, {0.05f, 0.04f, 0.26f}, {30.0f, 12.0f, 0.0f});  // band tails
}

void CharacterShapes::Duck(CharacterMeshBuilder& b) {
  const glm::vec4 yellow{1.0f, 0.85f, 0.1f, 1.0f};
  b.AddPair(Tube(), {0.14f, 0.2f, 0.0f}, kOrange, {0.06f, 0.4f, 0.06f});
  b.AddPair(Cube(), {0.14f, 0.02f, 0.1f}, kOrange, {0.22f, 0.04f, 0.3f});  // webbed feet
  b.Add(Ball(), {0.0f, 0.78f, -0.04f}, yellow, {0.84f, 0.76f, 0.98f});
  b.AddPair(Ball(), {0.42f, 0.82f, -0.06f}, yellow, {0.12f, 0.4f, 0.6f}, {0.0f, 0.0f, 10.0f});  // wings
  b.Add(Spike(), {0.0f, 0.9f, -0.52f}, yellow, {0.26f, 0.24f, 0.18f}, {-70.0f, 0.0f, 0.0f});    // tail
  b.Add(Ball(), {0.0f, 1.38f, 0.14f}, yellow, glm::vec3(0.48f));
  b.Add(Ball(), {0.0f, 1.3f, 0.42f}, kOrange, {0.3f, 0.08f, 0.32f});
  b.AddPair(Ball(), {0.12f, 1.46f, 0.34f}, kBlack, glm::vec3(0.07f));
}

void CharacterShapes::Alien(CharacterMeshBuilder& b) {
  const glm::vec4 green{0.45f, 0.85f, 0.3f, 1.0f};
  const glm::vec4 suit{0.6f, 0.6f, 0.75f, 1.0f};
  Legs(b, green, suit, 0.8f, 0.14f);
  b.Add(Ball(), {0.0f, 1.02f, 0.0f}, suit, {0.42f, 0.6f, 0.3f});
  Arms(b, green, green, 1.28f, 0.27f);
  b.Add(Tube(), {0.0f, 1.34f, 0.0f}, green, {0.1f, 0.12f, 0.1f});  // neck
  b.Add(Ball(), {0.0f, 1.6f, 0.0f}, green, {0.66f, 0.56f, 0.56f});
  b.AddPair(Ball(), {0.14f, 1.58f, 0.24f}, kBlack, {0.15f, 0.22f, 0.08f}, {0.0f, 0.0f, 24.0f});
  b.AddPair(Tube(), {0.14f, 1.98f, 0.0f}, green, {0.03f, 0.32f, 0.03f}, {0.0f, 0.0f, -20.0f});
  b.AddPair(Ball(), {0.2f, 2.14f, 0.0f}, green, glm::vec3(0.09f));
}
