/*
 * Puts each character together as a list of coloured shapes added to the builder, mostly from the
 * feet up and centred on x = 0. Human figures take limbs and faces from the shared Legs, Arms and
 * Face helpers and add their own clothes, while others use plain shapes or turned profiles
 * throughout. Parts overlap so that no gap shows at a joint, and a flat detail shows because it
 * stands a few millimetres or centimetres proud of the surface behind it. Moving or resizing a
 * body part therefore means moving the details that lie on it.
 */
#include "content/CharacterShapes.h"

#include "content/CharacterShapes_Parts.h"

using namespace character_parts;

void CharacterShapes::Runner(CharacterMeshBuilder& b) {
  const glm::vec4 green{0.13f, 0.55f, 0.45f, 1.0f};
  const glm::vec4 hair{0.1f, 0.08f, 0.07f, 1.0f};
  Legs(b, green, kWhite);
  // The tracksuit's stripes down the outside of each leg, on its surface.
  b.LimbPair({0.243f, 0.74f, 0.0f}, {0.226f, 0.39f, 0.035f}, 0.012f, 0.012f, kWhite);
  // Starts at the point where the upper stripe ends, so the two meet at the knee. Both follow the
  // surface that Legs makes and must move with it.
  b.LimbPair({0.226f, 0.39f, 0.035f}, {0.21f, 0.16f, -0.01f}, 0.012f, 0.012f, kWhite);
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, green, {0.46f, 0.2f, 0.3f});             // hips
  b.Add(P::Cube, {0.0f, 1.07f, 0.0f}, green, {0.55f, 0.6f, 0.32f});
  // The chest's front is at z = 0.32 / 2 = 0.16 and the zip reaches 0.168, so 8 mm of it shows.
  b.Add(P::Cube, {0.0f, 1.07f, 0.163f}, kWhite, {0.02f, 0.56f, 0.01f});          // zip
  b.Add(P::Cube, {0.13f, 1.18f, 0.165f}, kWhite, {0.17f, 0.11f, 0.02f});         // the race number
  // Reaches z = 0.1785 against the white plate's 0.175. At the plate's own depth the two faces
  // would flicker.
  b.Add(P::Cube, {0.13f, 1.18f, 0.176f}, kBlack, {0.1f, 0.03f, 0.005f});
  Arms(b, green, kSkin);
  b.Add(P::Tube, {0.0f, 1.41f, 0.0f}, kSkin, {0.13f, 0.1f, 0.13f});  // neck
  const glm::vec3 head{0.0f, 1.6f, 0.0f};
  b.Add(P::Ball, head, kSkin, {0.34f, 0.37f, 0.35f});
  b.AddPair(P::Ball, {0.17f, 1.6f, -0.01f}, kSkin, {0.06f, 0.1f, 0.07f});   // ears
  // Set back and up from the head: its front ends at z = 0.15, behind the face at 0.175, while its
  // top and back reach past the skin.
  b.Add(P::Ball, {0.0f, 1.69f, -0.035f}, hair, {0.37f, 0.24f, 0.37f});
  b.Add(P::Ball, {0.03f, 1.74f, 0.1f}, hair, {0.26f, 0.09f, 0.16f}, {-10.0f, 0.0f, -10.0f});  // fringe
  // 0.175 is half the head's depth of 0.35, so it has to change along with the head's scale.
  Face(b, head, 0.175f);
}

void CharacterShapes::Guard(CharacterMeshBuilder& b) {
  const glm::vec4 pink{0.93f, 0.27f, 0.5f, 1.0f};
  Legs(b, pink, kBlack, 0.75f, 0.26f);
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, pink, {0.52f, 0.22f, 0.36f});
  b.Add(P::Cube, {0.0f, 1.07f, 0.0f}, pink, {0.64f, 0.64f, 0.38f});
  // 2 cm wider and deeper than the torso, so it stands 1 cm proud on every side.
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, kBlack, {0.66f, 0.07f, 0.4f});     // belt
  b.Add(P::Cube, {0.0f, 0.8f, 0.2f}, kWhite, {0.09f, 0.06f, 0.02f});    // its buckle
  b.Add(P::Cube, {-0.35f, 0.72f, 0.06f}, kBlack, {0.08f, 0.2f, 0.14f});  // holster
  b.Add(P::Cube, {0.0f, 1.1f, 0.19f}, kBlack, {0.02f, 0.5f, 0.01f});    // zip
  Arms(b, pink, kBlack, 1.35f, 0.39f);
  b.Add(P::Ball, {0.0f, 1.62f, -0.04f}, pink, {0.47f, 0.48f, 0.45f});  // hood
  b.Add(P::Ball, {0.0f, 1.4f, 0.0f}, pink, {0.42f, 0.16f, 0.36f});     // its collar
  // The mask's front reaches z = 0.23, ahead of the hood's 0.185, but it is narrower, so the hood
  // still frames it.
  b.Add(P::Ball, {0.0f, 1.62f, 0.04f}, kBlack, {0.38f, 0.4f, 0.38f});  // mask
  // The 90 degree turn about x points the tube's axis along z, making a disc that faces forward.
  // The smaller black disc, 1.5 cm further out, covers its middle and leaves a white ring 3 cm
  // wide.
  b.Add(P::Tube, {0.0f, 1.64f, 0.225f}, kWhite, {0.18f, 0.02f, 0.18f}, {90.0f, 0.0f, 0.0f});  // the ring
  b.Add(P::Tube, {0.0f, 1.64f, 0.24f}, kBlack, {0.12f, 0.02f, 0.12f}, {90.0f, 0.0f, 0.0f});
}

void CharacterShapes::Robot(CharacterMeshBuilder& b) {
  const glm::vec4 steel{0.6f, 0.63f, 0.68f, 1.0f};
  const glm::vec4 dark{0.3f, 0.32f, 0.36f, 1.0f};
  const glm::vec4 cyan{0.2f, 0.9f, 1.0f, 1.0f};
  b.AddPair(P::Cube, {0.16f, 0.06f, 0.04f}, dark, {0.26f, 0.12f, 0.36f});  // feet
  b.AddPair(P::Cube, {0.16f, 0.23f, 0.0f}, steel, {0.2f, 0.26f, 0.22f});   // shins
  // The shin ends at y = 0.36 and the thigh starts at 0.45. The ball spans 0.315 to 0.485 and
  // closes the gap, as the elbow ball does between the arm's boxes.
  b.AddPair(P::Ball, {0.16f, 0.4f, 0.0f}, dark, glm::vec3(0.17f));         // knee joints
  b.AddPair(P::Cube, {0.16f, 0.6f, 0.0f}, steel, {0.2f, 0.3f, 0.22f});
  b.Add(P::Cube, {0.0f, 0.78f, 0.0f}, dark, {0.5f, 0.1f, 0.32f});
  b.Add(P::Cube, {0.0f, 1.08f, 0.0f}, steel, {0.72f, 0.56f, 0.46f});
  b.Add(P::Cube, {0.0f, 1.12f, 0.235f}, cyan, {0.3f, 0.16f, 0.02f});  // chest light
  for (float x : {-0.1f, 0.0f, 0.1f}) b.Add(P::Ball, {x, 0.94f, 0.23f}, kRed, glm::vec3(0.05f));
  b.AddPair(P::Ball, {0.43f, 1.28f, 0.0f}, dark, glm::vec3(0.18f));   // shoulder joints
  b.AddPair(P::Cube, {0.45f, 1.1f, 0.0f}, steel, {0.13f, 0.26f, 0.15f});
  b.AddPair(P::Ball, {0.45f, 0.95f, 0.0f}, dark, glm::vec3(0.12f));   // elbows
  b.AddPair(P::Cube, {0.45f, 0.8f, 0.03f}, steel, {0.12f, 0.24f, 0.14f});
  b.AddPair(P::Cube, {0.45f, 0.64f, 0.05f}, dark, {0.07f, 0.1f, 0.14f}, {0.0f, 0.0f, 0.0f});  // claws
  b.Add(P::Tube, {0.0f, 1.4f, 0.0f}, dark, {0.16f, 0.1f, 0.16f});     // neck
  b.Add(P::Cube, {0.0f, 1.6f, 0.0f}, steel, {0.46f, 0.36f, 0.4f});
  b.Add(P::Cube, {0.0f, 1.63f, 0.205f}, cyan, {0.36f, 0.1f, 0.02f});  // visor
  // Centred on the visor's front face at z = 0.215, so half of each ball stands out.
  b.AddPair(P::Ball, {0.09f, 1.63f, 0.215f}, kWhite, glm::vec3(0.05f));
  for (float x : {-0.08f, -0.027f, 0.027f, 0.08f})
    b.Add(P::Cube, {x, 1.5f, 0.205f}, dark, {0.03f, 0.06f, 0.02f});   // mouth grille
  // Turned about z so that the tube's axis runs along x, out of the side of the head.
  b.AddPair(P::Tube, {0.245f, 1.6f, 0.0f}, dark, {0.1f, 0.04f, 0.1f}, {0.0f, 0.0f, 90.0f});  // ear bolts
  b.Add(P::Tube, {0.0f, 1.9f, 0.0f}, dark, {0.04f, 0.26f, 0.04f});
  b.Add(P::Ball, {0.0f, 2.05f, 0.0f}, kRed, glm::vec3(0.1f));
}

void CharacterShapes::Penguin(CharacterMeshBuilder& b) {
  const glm::vec4 yellow{1.0f, 0.75f, 0.1f, 1.0f};
  const glm::vec4 cheek{1.0f, 0.62f, 0.66f, 1.0f};
  b.AddPair(P::Ball, {0.15f, 0.04f, 0.12f}, kOrange, {0.22f, 0.08f, 0.32f});  // feet
  // The first and last points lie on the axis, which closes the egg at the bottom and top. Points
  // must run upwards.
  const std::vector<glm::vec2> egg{{0.0f, 0.0f},   {0.3f, 0.06f},  {0.41f, 0.28f}, {0.43f, 0.55f},
                                   {0.39f, 0.85f}, {0.3f, 1.12f}, {0.16f, 1.32f}, {0.0f, 1.4f}};
  b.Turned(egg, {0.0f, 0.02f, 0.0f}, kBlack, {1.0f, 1.0f, 0.88f});
  // The same egg, smaller and moved forward. At its widest it reaches z = 0.12 + 0.43 * 0.7 =
  // 0.42, ahead of the black body's 0.38, but only 0.32 to each side against 0.43, so black is
  // left around it.
  b.Turned(egg, {0.0f, 0.03f, 0.12f}, kWhite, {0.74f, 0.76f, 0.7f});  // belly
  // On the +x side the turn leans the top in towards the body and the tip outwards; AddPair
  // mirrors the angle for the other side.
  b.AddPair(P::Ball, {0.43f, 0.78f, 0.0f}, kBlack, {0.12f, 0.62f, 0.3f}, {0.0f, 0.0f, 16.0f});  // flippers
  // Eye white, pupil and glint end at z = 0.33, 0.3575 and 0.366, each in front of the one before.
  b.AddPair(P::Ball, {0.12f, 1.18f, 0.29f}, kWhite, {0.15f, 0.16f, 0.08f});
  b.AddPair(P::Ball, {0.12f, 1.17f, 0.325f}, kBlack, glm::vec3(0.065f));
  b.AddPair(P::Ball, {0.135f, 1.19f, 0.355f}, kWhite, glm::vec3(0.022f));
  b.AddPair(P::Ball, {0.2f, 1.06f, 0.27f}, cheek, {0.08f, 0.05f, 0.04f});
  // The turn brings the cone's apex from up to forward. Scale applies before it, so y is the
  // beak's length (0.2) and z its height (0.1).
  b.Add(P::Spike, {0.0f, 1.07f, 0.4f}, yellow, {0.16f, 0.2f, 0.1f}, {90.0f, 0.0f, 0.0f});
  b.Add(P::Spike, {0.0f, 1.45f, -0.02f}, kBlack, {0.08f, 0.14f, 0.08f}, {-20.0f, 0.0f, 0.0f});  // tuft
}

void CharacterShapes::Astronaut(CharacterMeshBuilder& b) {
  const glm::vec4 gold{0.95f, 0.7f, 0.2f, 1.0f};
  const glm::vec4 grey{0.55f, 0.57f, 0.6f, 1.0f};
  const glm::vec4 blue{0.2f, 0.35f, 0.8f, 1.0f};
  Legs(b, kWhite, grey, 0.72f, 0.28f);
  b.AddPair(P::Ball, {0.14f, 0.375f, 0.05f}, grey, {0.15f, 0.12f, 0.12f});  // knee pads
  b.Add(P::Ball, {0.0f, 1.03f, 0.0f}, kWhite, {0.78f, 0.82f, 0.58f});
  b.Add(P::Cube, {0.0f, 1.05f, 0.285f}, grey, {0.26f, 0.18f, 0.04f});  // control panel
  b.Add(P::Cube, {-0.05f, 1.07f, 0.305f}, kRed, {0.06f, 0.05f, 0.02f});
  b.Add(P::Cube, {0.06f, 1.07f, 0.305f}, blue, {0.06f, 0.05f, 0.02f});
  // Sunk 7 cm into the round body, whose back is at z = -0.29, so no gap opens behind the curve.
  b.Add(P::Cube, {0.0f, 1.12f, -0.34f}, grey, {0.52f, 0.64f, 0.24f});  // backpack
  b.Add(P::Tube, {0.2f, 1.48f, -0.34f}, grey, {0.06f, 0.16f, 0.06f});  // its aerial
  Arms(b, kWhite, grey, 1.32f, 0.42f);
  b.Add(P::Tube, {0.0f, 1.4f, 0.0f}, grey, {0.42f, 0.06f, 0.42f});  // collar ring
  b.Add(P::Ball, {0.0f, 1.68f, 0.0f}, kWhite, glm::vec3(0.6f));
  b.Add(P::Ball, {0.0f, 1.68f, 0.14f}, grey, {0.5f, 0.38f, 0.4f});   // visor rim
  // Only 5 mm ahead of the grey rim but 2 cm narrower on each side, which leaves the rim showing
  // around it.
  b.Add(P::Ball, {0.0f, 1.68f, 0.16f}, gold, {0.46f, 0.33f, 0.37f});
  b.Add(P::Ball, {-0.09f, 1.75f, 0.33f}, kWhite, {0.09f, 0.05f, 0.03f}, {0.0f, 0.0f, 20.0f});  // shine
}

void CharacterShapes::Knight(CharacterMeshBuilder& b) {
  const glm::vec4 silver{0.75f, 0.77f, 0.8f, 1.0f};
  const glm::vec4 steel{0.4f, 0.4f, 0.44f, 1.0f};
  const glm::vec4 blue{0.12f, 0.25f, 0.7f, 1.0f};
  const glm::vec4 gold{0.95f, 0.78f, 0.25f, 1.0f};
  Legs(b, silver, steel, 0.75f, 0.24f);
  b.AddPair(P::Ball, {0.14f, 0.39f, 0.06f}, steel, {0.17f, 0.15f, 0.13f});  // knee cops
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, steel, {0.5f, 0.2f, 0.34f});
  b.Add(P::Cube, {0.0f, 1.07f, 0.0f}, silver, {0.6f, 0.64f, 0.38f});
  b.Add(P::Cube, {0.0f, 1.05f, 0.195f}, blue, {0.22f, 0.56f, 0.02f});  // tabard stripe
  b.Add(P::Cube, {0.0f, 0.8f, 0.0f}, kBlack, {0.62f, 0.06f, 0.4f});    // belt
  b.AddPair(P::Ball, {0.34f, 1.34f, 0.0f}, silver, {0.3f, 0.2f, 0.34f});  // pauldrons
  Arms(b, silver, steel, 1.33f, 0.4f);
  // Thin along x, so the shield faces sideways. The two gold bars stand 1.5 cm off its outer face
  // and form a cross.
  b.Add(P::Cube, {-0.5f, 0.98f, 0.08f}, blue, {0.07f, 0.58f, 0.44f});  // shield
  b.Add(P::Cube, {-0.54f, 0.98f, 0.08f}, gold, {0.02f, 0.3f, 0.08f});
  b.Add(P::Cube, {-0.54f, 1.04f, 0.08f}, gold, {0.02f, 0.08f, 0.26f});
  const std::vector<glm::vec2> helm{{0.2f, 0.0f},  {0.21f, 0.06f}, {0.21f, 0.28f}, {0.19f, 0.36f},
                                    {0.12f, 0.5f}, {0.0f, 0.6f}};
  b.Turned(helm, {0.0f, 1.42f, 0.0f}, silver);
  b.Add(P::Cube, {0.0f, 1.64f, 0.205f}, kBlack, {0.3f, 0.05f, 0.02f});  // eye slit
  b.Add(P::Cube, {0.0f, 1.57f, 0.21f}, silver, {0.04f, 0.16f, 0.03f});  // nose guard
  // No hole at x = 0, where the nose guard covers 2 cm to each side.
  for (float x : {-0.1f, -0.05f, 0.05f, 0.1f}) b.Add(P::Ball, {x, 1.53f, 0.2f}, kBlack, glm::vec3(0.025f));
  // Narrow in x and long in z, a crest from front to back. It starts at y = 1.95, below the helm's
  // tip at 2.02, so it does not float.
  b.Add(P::Ball, {0.0f, 2.12f, -0.06f}, kRed, {0.1f, 0.34f, 0.44f});
}

void CharacterShapes::Wizard(CharacterMeshBuilder& b) {
  const glm::vec4 blue{0.2f, 0.25f, 0.75f, 1.0f};
  const glm::vec4 star{1.0f, 0.9f, 0.2f, 1.0f};
  const glm::vec4 wood{0.5f, 0.32f, 0.15f, 1.0f};
  const glm::vec4 beard{0.92f, 0.92f, 0.95f, 1.0f};
  // The robe reaches the floor, so this figure has no legs. Its hem radius of 0.5 sets the size of
  // the trim below.
  const std::vector<glm::vec2> robe{{0.5f, 0.0f}, {0.47f, 0.1f}, {0.36f, 0.5f},
                                    {0.24f, 1.0f}, {0.17f, 1.3f}, {0.0f, 1.36f}};
  b.Turned(robe, {0.0f, 0.0f, 0.0f}, blue, {1.0f, 1.0f, 0.86f});
  b.Add(P::Tube, {0.0f, 0.04f, 0.0f}, star, {1.0f, 0.04f, 0.87f});  // the hem's trim
  // The radius grows from 0.09 at the shoulder to 0.12 at the wrist, which flares the sleeve.
  b.LimbPair({0.2f, 1.22f, 0.0f}, {0.34f, 0.98f, 0.08f}, 0.09f, 0.12f, blue);  // wide sleeves
  b.AddPair(P::Ball, {0.38f, 0.88f, 0.1f}, kSkin, glm::vec3(0.12f));
  b.Add(P::Tube, {0.44f, 0.92f, 0.1f}, wood, {0.05f, 1.64f, 0.05f});  // staff
  b.Add(P::Ball, {0.44f, 1.78f, 0.1f}, star, glm::vec3(0.13f));
  const glm::vec3 head{0.0f, 1.48f, 0.0f};
  b.Add(P::Ball, head, kSkin, glm::vec3(0.34f));
  Face(b, head, 0.17f, {beard, beard, kSkin, true, false});
  b.Add(P::Ball, {0.0f, 1.41f, 0.15f}, beard, {0.2f, 0.06f, 0.06f});  // moustache
  // Turned upside down, so the cone's wide end sits under the moustache and its apex points down
  // to y = 1.02.
  b.Add(P::Spike, {0.0f, 1.22f, 0.13f}, beard, {0.32f, 0.4f, 0.16f}, {180.0f, 0.0f, 0.0f});  // beard
  b.Add(P::Tube, {0.0f, 1.62f, 0.0f}, blue, {0.7f, 0.03f, 0.7f});                           // brim
  const std::vector<glm::vec2> hat{{0.21f, 0.0f}, {0.17f, 0.2f}, {0.1f, 0.42f}, {0.04f, 0.6f}, {0.0f, 0.66f}};
  // The profile starts at height 0, so the hat tilts about its base, which stays on the brim while
  // the tip moves back by 0.66 * sin(10°), about 0.11.
  b.Turned(hat, {0.0f, 1.63f, -0.02f}, blue, glm::vec3(1.0f), {-10.0f, 0.0f, 0.0f});
  b.Add(P::Ball, {0.0f, 1.8f, 0.18f}, star, glm::vec3(0.09f));
}
