#include "content/CharacterShapes.h"

#include "content/CharacterShapes_Parts.h"

using namespace character_parts;

void CharacterShapes::Runner(CharacterMeshBuilder& b) {
  const glm::vec4 green{0.13f, 0.55f, 0.45f, 1.0f};
  Legs(b, green, kWhite);
  b.Add(Cube(), {0.0f, 1.05f, 0.0f}, green, {0.55f, 0.65f, 0.32f});
  b.Add(Cube(), {0.12f, 1.18f, 0.165f}, kWhite, {0.18f, 0.11f, 0.02f});  // the race number
  Arms(b, green, kSkin);
  b.Add(Ball(), {0.0f, 1.6f, 0.0f}, kSkin, glm::vec3(0.36f));
  b.Add(Ball(), {0.0f, 1.7f, -0.03f}, kBlack, {0.38f, 0.2f, 0.38f});
  Face(b, {0.0f, 1.6f, 0.0f}, 0.18f);
}

void CharacterShapes::Guard(CharacterMeshBuilder& b) {
  const glm::vec4 pink{0.93f, 0.27f, 0.5f, 1.0f};
  Legs(b, pink, kBlack, 0.75f, 0.26f);
  b.Add(Cube(), {0.0f, 1.05f, 0.0f}, pink, {0.62f, 0.68f, 0.38f});
  b.Add(Cube(), {0.0f, 0.78f, 0.0f}, kBlack, {0.64f, 0.07f, 0.4f});  // belt
  Arms(b, pink, kBlack, 1.35f, 0.4f);
  b.Add(Ball(), {0.0f, 1.62f, -0.04f}, pink, {0.46f, 0.46f, 0.44f});  // hood
  b.Add(Ball(), {0.0f, 1.62f, 0.04f}, kBlack, glm::vec3(0.38f));      // mask
  b.Add(Tube(), {0.0f, 1.64f, 0.225f}, kWhite, {0.17f, 0.02f, 0.17f}, {90.0f, 0.0f, 0.0f});
  b.Add(Tube(), {0.0f, 1.64f, 0.24f}, kBlack, {0.11f, 0.02f, 0.11f}, {90.0f, 0.0f, 0.0f});
}

void CharacterShapes::Robot(CharacterMeshBuilder& b) {
  const glm::vec4 steel{0.6f, 0.63f, 0.68f, 1.0f};
  const glm::vec4 dark{0.3f, 0.32f, 0.36f, 1.0f};
  const glm::vec4 cyan{0.2f, 0.9f, 1.0f, 1.0f};
  b.AddPair(Cube(), {0.16f, 0.38f, 0.0f}, dark, {0.22f, 0.76f, 0.26f});
  b.Add(Cube(), {0.0f, 1.06f, 0.0f}, steel, {0.72f, 0.62f, 0.46f});
  b.Add(Cube(), {0.0f, 1.1f, 0.235f}, cyan, {0.3f, 0.16f, 0.02f});  // chest light
  b.AddPair(Cube(), {0.44f, 1.02f, 0.0f}, dark, {0.14f, 0.56f, 0.16f});
  b.Add(Cube(), {0.0f, 1.58f, 0.0f}, steel, {0.46f, 0.38f, 0.4f});
  b.Add(Cube(), {0.0f, 1.6f, 0.205f}, cyan, {0.36f, 0.1f, 0.02f});  // visor
  b.Add(Tube(), {0.0f, 1.9f, 0.0f}, dark, {0.04f, 0.26f, 0.04f});
  b.Add(Ball(), {0.0f, 2.05f, 0.0f}, kRed, glm::vec3(0.1f));
}

void CharacterShapes::Penguin(CharacterMeshBuilder& b) {
  const glm::vec4 yellow{1.0f, 0.75f, 0.1f, 1.0f};
  b.AddPair(Ball(), {0.15f, 0.04f, 0.12f}, kOrange, {0.22f, 0.08f, 0.32f});  // feet
  b.Add(Ball(), {0.0f, 0.72f, 0.0f}, kBlack, {0.86f, 1.36f, 0.76f});
  b.Add(Ball(), {0.0f, 0.64f, 0.14f}, kWhite, {0.62f, 1.0f, 0.52f});
  b.AddPair(Ball(), {0.44f, 0.8f, 0.0f}, kBlack, {0.12f, 0.62f, 0.3f}, {0.0f, 0.0f, 14.0f});  // flippers
  b.AddPair(Ball(), {0.13f, 1.18f, 0.31f}, kWhite, glm::vec3(0.13f));
  b.AddPair(Ball(), {0.13f, 1.18f, 0.37f}, kBlack, glm::vec3(0.06f));
  b.Add(Spike(), {0.0f, 1.07f, 0.42f}, yellow, {0.16f, 0.2f, 0.1f}, {90.0f, 0.0f, 0.0f});
}

void CharacterShapes::Astronaut(CharacterMeshBuilder& b) {
  const glm::vec4 gold{0.95f, 0.7f, 0.2f, 1.0f};
  const glm::vec4 grey{0.55f, 0.57f, 0.6f, 1.0f};
  Legs(b, kWhite, grey, 0.72f, 0.28f);
  b.Add(Ball(), {0.0f, 1.03f, 0.0f}, kWhite, {0.78f, 0.82f, 0.58f});
  b.Add(Cube(), {0.0f, 1.05f, 0.29f}, kRed, {0.22f, 0.14f, 0.03f});  // control panel
  b.Add(Cube(), {0.0f, 1.1f, -0.34f}, grey, {0.52f, 0.62f, 0.24f});  // backpack
  Arms(b, kWhite, grey, 1.32f, 0.42f);
  b.Add(Ball(), {0.0f, 1.66f, 0.0f}, kWhite, glm::vec3(0.62f));
  b.Add(Ball(), {0.0f, 1.68f, 0.16f}, gold, {0.46f, 0.32f, 0.34f});
}

void CharacterShapes::Knight(CharacterMeshBuilder& b) {
  const glm::vec4 silver{0.75f, 0.77f, 0.8f, 1.0f};
  const glm::vec4 blue{0.12f, 0.25f, 0.7f, 1.0f};
  Legs(b, silver, glm::vec4(0.4f, 0.4f, 0.44f, 1.0f), 0.75f, 0.24f);
  b.Add(Cube(), {0.0f, 1.06f, 0.0f}, silver, {0.6f, 0.66f, 0.38f});
  b.Add(Cube(), {0.0f, 1.06f, 0.195f}, blue, {0.2f, 0.5f, 0.02f});       // tabard stripe
  b.AddPair(Ball(), {0.34f, 1.34f, 0.0f}, silver, {0.3f, 0.2f, 0.34f});  // pauldrons
  Arms(b, silver, silver, 1.33f, 0.4f);
  b.Add(Cube(), {-0.5f, 1.0f, 0.08f}, blue, {0.06f, 0.56f, 0.42f});  // shield
  b.Add(Tube(), {0.0f, 1.62f, 0.0f}, silver, {0.42f, 0.42f, 0.42f});
  b.Add(Spike(), {0.0f, 1.95f, 0.0f}, silver, {0.42f, 0.26f, 0.42f});
  b.Add(Cube(), {0.0f, 1.64f, 0.21f}, kBlack, {0.3f, 0.05f, 0.02f});  // eye slit
  b.Add(Ball(), {0.0f, 2.12f, -0.06f}, kRed, {0.1f, 0.34f, 0.44f});
}

void CharacterShapes::Wizard(CharacterMeshBuilder& b) {
  const glm::vec4 blue{0.2f, 0.25f, 0.75f, 1.0f};
  const glm::vec4 star{1.0f, 0.9f, 0.2f, 1.0f};
  b.Add(Spike(), {0.0f, 0.66f, 0.0f}, blue, {0.98f, 1.32f, 0.86f});  // robe
  b.AddPair(Pill(), {0.3f, 1.0f, 0.05f}, blue, {0.18f, 0.24f, 0.18f}, {0.0f, 0.0f, 28.0f});
  b.AddPair(Ball(), {0.42f, 0.78f, 0.06f}, kSkin, glm::vec3(0.13f));
  b.Add(Ball(), {0.0f, 1.45f, 0.0f}, kSkin, glm::vec3(0.34f));
  b.AddPair(Ball(), {0.06f, 1.49f, 0.155f}, kBlack, {0.045f, 0.06f, 0.03f});  // eyes over the beard
  b.Add(Spike(), {0.0f, 1.24f, 0.14f}, kWhite, {0.3f, 0.36f, 0.16f}, {180.0f, 0.0f, 0.0f});  // beard
  b.Add(Tube(), {0.0f, 1.6f, 0.0f}, blue, {0.7f, 0.03f, 0.7f});                              // brim
  b.Add(Spike(), {0.0f, 1.92f, -0.02f}, blue, {0.44f, 0.68f, 0.44f}, {-8.0f, 0.0f, 0.0f});
  b.Add(Ball(), {0.0f, 1.82f, 0.19f}, star, glm::vec3(0.09f));
}
