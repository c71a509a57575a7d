/*
 * Builds seven costumed figures out of simple coloured solids, which each method adds to a mesh
 * builder supplied by its caller. The figures share one space: y is up with the ground near 0, the
 * front faces +z, and paired parts are given once for the +x side. Five of them start from the
 * common Legs and Arms, while Snowman and Duck place their own limbs. Solids overlap freely
 * instead of being cut to fit, so a detail shows only where it reaches past the surface beneath
 * it; resizing a head or torso means moving the details on it too. The methods keep no state and
 * don't depend on each other.
 */
#include "content/CharacterShapes.h"
#include "content/CharacterShapes_Parts.h"

using namespace character_parts;

// White passed as shoes and hands turns the shared limbs into paws. The hip and shoulder are lower
// than the defaults, so torso and head heights here can't be copied from a figure that uses the
// defaults.
void CharacterShapes::Cat(CharacterMeshBuilder& b) {
  const glm::vec4 ginger{0.95f, 0.55f, 0.15f, 1.0f};
  const glm::vec4 pink{1.0f, 0.6f, 0.7f, 1.0f};
  const glm::vec4 eye{0.3f, 0.8f, 0.3f, 1.0f};
  Legs(b, ginger, kWhite, 0.7f, 0.22f);
  b.Add(P::Ball, {0.0f, 1.0f, 0.0f}, ginger, {0.6f, 0.72f, 0.44f});
  b.Add(P::Ball, {0.0f, 0.98f, 0.1f}, kWhite, {0.36f, 0.5f, 0.3f});
  Arms(b, ginger, kWhite, 1.28f, 0.34f);
  // The tail rises behind and curls over at its tip.
  b.Limb({0.0f, 0.8f, -0.2f}, {0.0f, 1.05f, -0.5f}, 0.05f, 0.045f, ginger);
  // Each tail piece starts at the point and thickness where the last one ended. Move a joint in
  // both calls, or the tail comes apart.
  b.Limb({0.0f, 1.05f, -0.5f}, {0.0f, 1.42f, -0.56f}, 0.045f, 0.04f, ginger);
  b.Limb({0.0f, 1.42f, -0.56f}, {0.0f, 1.5f, -0.46f}, 0.04f, 0.045f, kWhite);
  const glm::vec3 head{0.0f, 1.52f, 0.0f};
  b.Add(P::Ball, head, ginger, {0.48f, 0.42f, 0.44f});
  b.AddPair(P::Spike, {0.15f, 1.78f, -0.02f}, ginger, {0.16f, 0.24f, 0.1f}, {0.0f, 0.0f, -16.0f});
  b.AddPair(P::Spike, {0.15f, 1.76f, 0.015f}, pink, {0.09f, 0.15f, 0.04f}, {0.0f, 0.0f, -16.0f});  // inside the ears
  b.Add(P::Ball, {0.0f, 1.45f, 0.19f}, kWhite, {0.24f, 0.15f, 0.12f});  // muzzle
  // The half turn about x points the cone's apex down.
  b.Add(P::Spike, {0.0f, 1.5f, 0.255f}, pink, {0.06f, 0.045f, 0.03f}, {180.0f, 0.0f, 0.0f});  // nose
  b.Add(P::Cube, {0.0f, 1.42f, 0.25f}, kBlack, {0.06f, 0.012f, 0.01f});  // mouth
  b.AddPair(P::Ball, {0.1f, 1.59f, 0.19f}, eye, {0.09f, 0.1f, 0.05f});
  // The eye's front is at z 0.19 + 0.025 = 0.215 and the pupil's at 0.212 + 0.01 = 0.222, so the
  // pupil stays visible by 7 mm.
  b.AddPair(P::Ball, {0.1f, 1.59f, 0.212f}, kBlack, {0.025f, 0.08f, 0.02f});  // slit pupils
  // Each pass adds one whisker per cheek, so two tilts give four, crossing at a shared centre.
  for (float tilt : {-8.0f, 8.0f})
    b.AddPair(P::Cube, {0.17f, 1.46f, 0.22f}, kBlack, {0.14f, 0.008f, 0.008f}, {0.0f, 0.0f, tilt});  // whiskers
}

void CharacterShapes::Chef(CharacterMeshBuilder& b) {
  const glm::vec4 check{0.25f, 0.25f, 0.28f, 1.0f};
  const glm::vec4 wood{0.6f, 0.4f, 0.2f, 1.0f};
  Legs(b, check, kBlack);
  b.Add(P::Cube, {0.0f, 0.82f, 0.0f}, kWhite, {0.5f, 0.22f, 0.34f});
  b.Add(P::Cube, {0.0f, 1.06f, 0.0f}, kWhite, {0.6f, 0.64f, 0.38f});
  b.Add(P::Cube, {0.0f, 0.78f, 0.2f}, kWhite, {0.5f, 0.44f, 0.02f});  // apron
  // Three heights times a pair gives six buttons. The torso's front is at z 0.19, so half of each
  // button is sunk in it; the lowest row sits on the apron's top edge at y 1.0.
  for (float y : {1.0f, 1.14f, 1.28f}) b.AddPair(P::Ball, {0.1f, y, 0.19f}, kBlack, glm::vec3(0.05f));  // buttons
  b.Add(P::Ball, {0.0f, 1.36f, 0.12f}, kRed, {0.3f, 0.12f, 0.14f});  // neckerchief
  Arms(b, kWhite, kSkin);
  // Fitted to the +x hand that the default Arms puts at about (0.425, 0.69, 0.03). Leaning 20
  // degrees forward, the 0.5 handle runs from about y 0.62, z 0.03 up to y 1.08, z 0.2, which is
  // where the bowl is centred. Changing the arms, the tilt or the length means placing both parts
  // again.
  b.Add(P::Tube, {0.46f, 0.85f, 0.12f}, wood, {0.035f, 0.5f, 0.035f}, {20.0f, 0.0f, 0.0f});  // wooden spoon
  b.Add(P::Ball, {0.46f, 1.08f, 0.2f}, wood, {0.09f, 0.13f, 0.05f}, {20.0f, 0.0f, 0.0f});
  const glm::vec3 head{0.0f, 1.6f, 0.0f};
  b.Add(P::Ball, head, kSkin, glm::vec3(0.36f));
  b.AddPair(P::Ball, {0.18f, 1.6f, -0.01f}, kSkin, {0.06f, 0.1f, 0.07f});  // ears
  // The radius is half the head ball's 0.36. The last flag leaves out the mouth, since the
  // moustache takes its place; kMouth is passed only to reach the later fields.
  Face(b, head, 0.18f, {kBlack, kMouth, kSkin, true, false});
  b.AddPair(P::Ball, {0.055f, 1.54f, 0.165f}, kBlack, {0.11f, 0.045f, 0.05f}, {0.0f, 0.0f, -12.0f});  // moustache
  b.Add(P::Tube, {0.0f, 1.81f, 0.0f}, kWhite, {0.36f, 0.12f, 0.36f});  // the hat's band
  // Pairs of radius and height, turned round the y axis. The outline starts at radius 0.17, inside
  // the band's 0.18 and 3 cm below its top at 1.87, which hides the lower rim; ending at radius 0
  // closes the crown.
  const std::vector<glm::vec2> puff{{0.17f, 0.0f}, {0.23f, 0.1f}, {0.26f, 0.25f}, {0.24f, 0.36f}, {0.14f, 0.43f},
                                    {0.0f, 0.45f}};
  b.Turned(puff, {0.0f, 1.84f, 0.0f}, kWhite);
}

void CharacterShapes::Pumpkin(CharacterMeshBuilder& b) {
  const glm::vec4 purple{0.35f, 0.15f, 0.45f, 1.0f};
  const glm::vec4 stem{0.2f, 0.55f, 0.15f, 1.0f};
  const glm::vec4 glow{1.0f, 0.85f, 0.3f, 1.0f};
  Legs(b, purple, kBlack);
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, purple, {0.44f, 0.2f, 0.3f});
  b.Add(P::Cube, {0.0f, 1.02f, 0.0f}, purple, {0.54f, 0.56f, 0.32f});
  b.Add(P::Cube, {0.0f, 1.0f, 0.165f}, kBlack, {0.1f, 0.4f, 0.01f});  // waistcoat's front
  Arms(b, purple, kBlack, 1.28f, 0.34f);
  b.Add(P::Ball, {0.0f, 1.58f, 0.0f}, kOrange, {0.74f, 0.56f, 0.66f});
  // The side balls reach x 0.22 + 0.18 = 0.4, past the main ball's 0.37. The creases where they
  // meet it read as ribs.
  b.AddPair(P::Ball, {0.22f, 1.58f, 0.0f}, kOrange, {0.36f, 0.52f, 0.6f});  // ribs
  b.Add(P::Tube, {0.0f, 1.9f, 0.0f}, stem, {0.09f, 0.16f, 0.09f});
  b.Add(P::Ball, {0.1f, 1.92f, 0.04f}, stem, {0.16f, 0.03f, 0.08f}, {0.0f, 0.0f, 20.0f});  // leaf
  // The carved face: triangle eyes and nose, a grin with two teeth, lit from inside.
  b.AddPair(P::Spike, {0.14f, 1.66f, 0.3f}, kBlack, {0.14f, 0.12f, 0.04f});
  // Smaller and further forward than the black triangles, so a dark rim remains round the glow.
  b.AddPair(P::Spike, {0.14f, 1.65f, 0.318f}, glow, {0.06f, 0.05f, 0.01f});
  b.Add(P::Spike, {0.0f, 1.56f, 0.33f}, kBlack, {0.07f, 0.06f, 0.03f});
  b.Add(P::Cube, {0.0f, 1.45f, 0.31f}, kBlack, {0.3f, 0.07f, 0.04f});
  // The teeth take the pumpkin's own colour, as if left uncut. They overlap the mouth's upper edge
  // at y 1.485 and stand 1 cm in front of it.
  b.AddPair(P::Cube, {0.06f, 1.47f, 0.33f}, kOrange, {0.04f, 0.035f, 0.02f});
}

void CharacterShapes::Snowman(CharacterMeshBuilder& b) {
  const glm::vec4 twig{0.45f, 0.28f, 0.12f, 1.0f};
  // The three balls overlap so that no gap shows: this one tops out at y 0.81 and the next begins
  // at 0.73, while the head begins at 1.32 below the middle ball's top at 1.35.
  b.Add(P::Ball, {0.0f, 0.4f, 0.0f}, kWhite, glm::vec3(0.82f));
  b.Add(P::Ball, {0.0f, 1.04f, 0.0f}, kWhite, glm::vec3(0.62f));
  b.Add(P::Ball, {0.0f, 1.55f, 0.0f}, kWhite, glm::vec3(0.46f));
  for (float y : {0.92f, 1.08f, 1.22f}) b.Add(P::Ball, {0.0f, y, 0.3f}, kBlack, glm::vec3(0.06f));
  // Twig arms, each with two twig fingers.
  b.LimbPair({0.26f, 1.14f, 0.0f}, {0.48f, 1.32f, 0.0f}, 0.022f, 0.016f, twig);
  b.LimbPair({0.48f, 1.32f, 0.0f}, {0.5f, 1.42f, 0.0f}, 0.014f, 0.01f, twig);
  b.LimbPair({0.48f, 1.32f, 0.0f}, {0.54f, 1.35f, 0.0f}, 0.014f, 0.01f, twig);
  b.Add(P::Tube, {0.0f, 1.34f, 0.0f}, kRed, {0.44f, 0.08f, 0.44f});  // scarf
  b.Add(P::Cube, {0.12f, 1.2f, 0.2f}, kRed, {0.09f, 0.24f, 0.03f}, {0.0f, 0.0f, 10.0f});
  b.Add(P::Spike, {0.0f, 1.55f, 0.32f}, kOrange, {0.08f, 0.24f, 0.08f}, {90.0f, 0.0f, 0.0f});
  b.AddPair(P::Ball, {0.09f, 1.63f, 0.2f}, kBlack, glm::vec3(0.06f));
  // A parabola lifts the ends: x = 0 stays at y 1.47, 0.05 gives 1.476 and 0.1 gives 1.494.
  for (float x : {-0.1f, -0.05f, 0.0f, 0.05f, 0.1f})  // a smile of coal
    b.Add(P::Ball, {x, 1.47f + 0.012f * (x * x * 200.0f), 0.205f}, kBlack, glm::vec3(0.035f));
  b.Add(P::Tube, {0.0f, 1.77f, 0.0f}, kBlack, {0.52f, 0.03f, 0.52f});
  b.Add(P::Tube, {0.0f, 1.94f, 0.0f}, kBlack, {0.32f, 0.34f, 0.32f});
  b.Add(P::Tube, {0.0f, 1.82f, 0.0f}, kRed, {0.33f, 0.05f, 0.33f});
}

void CharacterShapes::Ninja(CharacterMeshBuilder& b) {
  const glm::vec4 brown{0.45f, 0.28f, 0.12f, 1.0f};
  const glm::vec4 steel{0.7f, 0.72f, 0.76f, 1.0f};
  Legs(b, kBlack, kBlack, 0.75f, 0.2f);
  b.AddPair(P::Tube, {0.14f, 0.2f, 0.0f}, kRed, {0.12f, 0.03f, 0.12f});  // shin wraps
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, kBlack, {0.42f, 0.2f, 0.28f});
  b.Add(P::Cube, {0.0f, 1.05f, 0.0f}, kBlack, {0.5f, 0.6f, 0.3f});
  // One centimetre larger on each side than the torso box, whose faces would otherwise coincide
  // with it and flicker.
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, kRed, {0.52f, 0.06f, 0.32f});  // sash
  Arms(b, kBlack, kBlack, 1.33f, 0.32f);
  // The sword on the back, its hilt over the right shoulder.
  b.Add(P::Cube, {0.0f, 1.15f, -0.2f}, brown, {0.06f, 0.8f, 0.05f}, {0.0f, 0.0f, 35.0f});
  // Hilt, guard and scabbard share the 35 degree roll to stay in line. The scabbard's upper end
  // lands near (-0.23, 1.48), inside the hilt; a new angle moves that point, so the other two
  // centres must follow.
  b.Add(P::Cube, {-0.25f, 1.52f, -0.2f}, kRed, {0.05f, 0.26f, 0.05f}, {0.0f, 0.0f, 35.0f});
  b.Add(P::Cube, {-0.19f, 1.43f, -0.2f}, steel, {0.14f, 0.03f, 0.1f}, {0.0f, 0.0f, 35.0f});
  b.Add(P::Ball, {0.0f, 1.6f, 0.0f}, kBlack, {0.36f, 0.38f, 0.37f});
  // The slit is not an opening but a skin-coloured box pushed through the front of the black head.
  b.Add(P::Cube, {0.0f, 1.62f, 0.16f}, kSkin, {0.28f, 0.08f, 0.05f});
  b.AddPair(P::Ball, {0.065f, 1.62f, 0.183f}, kWhite, {0.07f, 0.05f, 0.02f});
  b.AddPair(P::Ball, {0.06f, 1.62f, 0.19f}, kPupil, {0.035f, 0.04f, 0.015f});  // eyes in the slit
  b.AddPair(P::Cube, {0.07f, 1.665f, 0.185f}, kBlack, {0.08f, 0.015f, 0.01f}, {0.0f, 0.0f, -12.0f});  // brows
  b.Add(P::Tube, {0.0f, 1.72f, 0.0f}, kRed, {0.39f, 0.06f, 0.39f});
  b.AddPair(P::Cube, {0.07f, 1.62f, -0.28f}, kRed, {0.05f, 0.04f, 0.26f}, {30.0f, 12.0f, 0.0f});  // band tails
}

void CharacterShapes::Duck(CharacterMeshBuilder& b) {
  const glm::vec4 yellow{1.0f, 0.85f, 0.1f, 1.0f};
  b.LimbPair({0.14f, 0.42f, 0.0f}, {0.14f, 0.04f, 0.02f}, 0.035f, 0.028f, kOrange);
  b.AddPair(P::Cube, {0.14f, 0.02f, 0.1f}, kOrange, {0.22f, 0.04f, 0.3f});  // webbed feet
  // The outline begins and ends at radius 0, closing the body at both ends. With the scale below
  // it spans y 0.4 to 1.2 and is slightly deeper than wide.
  const std::vector<glm::vec2> body{{0.0f, 0.0f},  {0.3f, 0.06f}, {0.44f, 0.24f}, {0.47f, 0.45f},
                                    {0.4f, 0.64f}, {0.24f, 0.76f}, {0.0f, 0.8f}};
  b.Turned(body, {0.0f, 0.4f, -0.04f}, yellow, {0.9f, 1.0f, 1.04f});
  b.AddPair(P::Ball, {0.42f, 0.82f, -0.06f}, yellow, {0.12f, 0.4f, 0.6f}, {0.0f, 0.0f, 10.0f});  // wings
  b.Add(P::Spike, {0.0f, 0.9f, -0.52f}, yellow, {0.26f, 0.24f, 0.18f}, {-70.0f, 0.0f, 0.0f});    // tail
  b.Add(P::Ball, {0.0f, 1.38f, 0.14f}, yellow, glm::vec3(0.48f));
  b.Add(P::Spike, {0.0f, 1.67f, 0.1f}, yellow, {0.06f, 0.12f, 0.06f}, {-25.0f, 0.0f, 0.0f});  // tuft
  b.Add(P::Ball, {0.0f, 1.31f, 0.42f}, kOrange, {0.3f, 0.07f, 0.32f});  // upper beak
  // The lower half of the beak, 5 cm shorter at the front and overlapping the upper one.
  b.Add(P::Ball, {0.0f, 1.27f, 0.4f}, kOrange, {0.24f, 0.05f, 0.26f});
  b.AddPair(P::Ball, {0.12f, 1.46f, 0.33f}, kWhite, {0.11f, 0.13f, 0.06f});
  b.AddPair(P::Ball, {0.12f, 1.46f, 0.36f}, kBlack, glm::vec3(0.06f));
  b.AddPair(P::Ball, {0.13f, 1.475f, 0.385f}, kWhite, glm::vec3(0.02f));
}

void CharacterShapes::Alien(CharacterMeshBuilder& b) {
  const glm::vec4 green{0.45f, 0.85f, 0.3f, 1.0f};
  const glm::vec4 suit{0.6f, 0.6f, 0.75f, 1.0f};
  const glm::vec4 violet{0.55f, 0.3f, 0.85f, 1.0f};
  // The narrow width thins the shoes as well: 0.14 gives them 0.18 across and 0.3 long.
  Legs(b, green, suit, 0.8f, 0.14f);
  b.Add(P::Ball, {0.0f, 1.02f, 0.0f}, suit, {0.42f, 0.6f, 0.3f});
  b.Add(P::Tube, {0.0f, 0.86f, 0.0f}, violet, {0.4f, 0.05f, 0.28f});  // belt
  b.Add(P::Ball, {0.0f, 1.12f, 0.145f}, violet, {0.1f, 0.1f, 0.03f});  // badge
  Arms(b, green, green, 1.28f, 0.27f);
  b.Add(P::Tube, {0.0f, 1.34f, 0.0f}, green, {0.1f, 0.12f, 0.1f});  // neck
  // The huge head, wider at the top.
  const std::vector<glm::vec2> head{{0.0f, 0.0f},  {0.12f, 0.03f}, {0.22f, 0.14f}, {0.3f, 0.3f},
                                    {0.32f, 0.42f}, {0.26f, 0.54f}, {0.0f, 0.6f}};
  b.Turned(head, {0.0f, 1.34f, 0.0f}, green, {1.0f, 1.0f, 0.86f});
  b.AddPair(P::Ball, {0.13f, 1.6f, 0.225f}, kBlack, {0.15f, 0.22f, 0.08f}, {0.0f, 0.0f, 24.0f});
  b.AddPair(P::Ball, {0.15f, 1.64f, 0.26f}, kWhite, glm::vec3(0.035f));
  b.Add(P::Pill, {0.0f, 1.45f, 0.2f}, kBlack, {0.02f, 0.025f, 0.02f}, {0.0f, 0.0f, 90.0f});  // mouth
  // Leaning 20 degrees outwards, each stalk starts inside the head near y 1.9 and ends near (0.18,
  // 2.14), where its ball sits.
  b.AddPair(P::Tube, {0.14f, 2.02f, 0.0f}, green, {0.03f, 0.26f, 0.03f}, {0.0f, 0.0f, -20.0f});
  b.AddPair(P::Ball, {0.19f, 2.15f, 0.0f}, violet, glm::vec3(0.09f));
}
