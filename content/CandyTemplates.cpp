/*
 * Registers one prefab per candy shape, each with a builder that assembles the candy from child
 * objects under the prefab's root. The builder computes the outline once, lifts it to the candy's
 * top face as the needle path, and hands both to the steps that make the pieces, needle, break
 * points and markers. Each step stores pointers to what it made in the root's GameCandyController,
 * which is therefore added first. The order in which the lists there are filled carries meaning,
 * so it has to stay as it is.
 */
#include "content/CandyTemplates.h"

#include <memory>
#include <string>

#include "content/CandyCrackPicture.h"
#include "content/CandyShapes.h"
#include "engine/anim/Animator.h"
#include "engine/fracture/FractureGeometry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/PathFollower.h"
#include "src/candy/BreakPointController.h"
#include "src/candy/CandyOutScript.h"
#include "src/candy/GameCandyController.h"

namespace {

// Indexed by the CandyShape value, so the order must match that enum.
constexpr const char* kPaths[] = {"Candy/Circle", "Candy/Triangle", "Candy/Star", "Candy/Heart"};
constexpr float kDiscRadius = 1.5f;
constexpr float kNailRadius = 0.03f;
constexpr float kPointRadius = 0.05f;
constexpr size_t kEndGap = 3;  // outline points left out at the path's end

glm::vec3 OnTop(const glm::vec2& p) { return {p.x, CandyTemplates::kTopY, p.y}; }

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.GetEngine().CreateChild(parent.transform(), name);
}

// Each call creates its own material, so a caller may change the look of the returned renderer
// without touching the other parts.
engine::MeshRenderer& Draw(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
                           const glm::vec4& color, const std::string& material) {
  auto look = engine::Material::Create(material, color);
  look->doubleSided = true;
  return object.AddComponent<engine::MeshRenderer>(std::move(mesh), look);
}

// What the build steps share while one candy is put together; it holds references, so it must not
// outlive the build.
struct CandyParts {
  engine::GameObject& root;
  GameCandyController& candy;
  std::vector<glm::vec2> outline;
};

void BuildPieces(CandyParts& parts) {
  engine::Engine& engine = parts.root.GetEngine();
  engine::GameObject& disc = Child(parts.root, "Disc");
  Draw(disc, engine::MeshLibrary::Of(engine).Get("Cylinder"), {0.93f, 0.72f, 0.33f, 1.0f}, "CandyDisc");
  disc.transform().SetLocalScale({kDiscRadius * 2.0f, 0.05f, kDiscRadius * 2.0f});
  // The disc goes into the list before the shape: entry 0 is the outer candy and entry 1 the shape
  // in its middle.
  parts.candy.fractureGeometries.push_back(&disc.AddComponent<engine::FractureGeometry>());

  engine::GameObject& shape = Child(parts.root, "Shape");
  auto slab = std::make_shared<const engine::Mesh>(CandyShapes::Slab(parts.outline, 0.02f, "CandyShape"));
  Draw(shape, slab, {0.98f, 0.85f, 0.45f, 1.0f}, "CandyShape");
  // The slab is 0.02 thick and centred on its origin, so at 0.06 - 0.01 = 0.05 its top face lies
  // exactly at kTopY, the height of the needle path.
  shape.transform().SetLocalPosition({0.0f, CandyTemplates::kTopY - 0.01f, 0.0f});
  parts.candy.fractureGeometries.push_back(&shape.AddComponent<engine::FractureGeometry>());
}

void BuildNail(CandyParts& parts, const std::vector<glm::vec3>& path) {
  engine::GameObject& holder = Child(parts.root, "NailHolder");
  engine::GameObject& nail = Child(holder, "Nail");
  nail.SetTag(BreakPointController::kNailTag);
  nail.AddComponent<engine::SphereCollider>(kNailRadius);
  // A steel pin: the shaft, and a red bead on top where the fingers would hold it.
  Draw(nail, engine::MeshLibrary::Of(parts.root.GetEngine()).Get("Cone"), {0.78f, 0.8f, 0.86f, 1.0f},
       "Needle");
  engine::GameObject& bead = Child(nail, "NeedleHead");
  Draw(bead, engine::MeshLibrary::Of(parts.root.GetEngine()).Get("Sphere"), {0.85f, 0.12f, 0.15f, 1.0f},
       "NeedleHead");
  // The bead inherits the needle's scale of (0.1, 0.4, 0.1). Its own scale undoes the stretch, as
  // 1.2 * 0.1 and 0.3 * 0.4 both give 0.12, so it looks round. The offset of 0.5 becomes 0.2 above
  // the needle's origin. Changing the needle's scale means adjusting both.
  bead.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  bead.transform().SetLocalScale({1.2f, 0.3f, 1.2f});
  nail.transform().SetLocalScale(glm::vec3(0.1f, 0.4f, 0.1f));
  nail.transform().SetLocalPosition(path.front());
  auto& follower = nail.AddComponent<engine::PathFollower>();
  follower.SetPath(engine::Path(path));
  follower.SetDuration(CandyTemplates::kPathSeconds);
  auto& animator = nail.AddComponent<engine::Animator>();
  animator.AddState("Normal", 1.0f, true);
  animator.AddState("Shake0", 0.3f, true);
  animator.AddState("Shake1", 0.2f, true);
  animator.AddState("Die", 0.5f);
  parts.candy.Nail = &nail.transform();
  parts.candy.tweenPath = &follower;
  parts.candy.animator = &animator;
}

void BuildBreakPoints(CandyParts& parts, const std::vector<glm::vec3>& path) {
  engine::Engine& engine = parts.root.GetEngine();
  const engine::Path measured(path);
  for (int i = 0; i < CandyTemplates::kBreakPoints; ++i) {
    // Evenly along the path, the last exactly at its end, none at its start where the needle waits.
    const float progress = static_cast<float>(i + 1) / CandyTemplates::kBreakPoints;
    const glm::vec3 at = measured.PointAt(progress);
    engine::GameObject& point = Child(parts.root, "BreakPoint_" + std::to_string(i));
    point.transform().SetLocalPosition(at);
    point.AddComponent<engine::SphereCollider>(kPointRadius).SetIsTrigger(true);
    point.AddComponent<BreakPointController>().Index = i;

    // Points level from the candy's middle towards the break point. The tiny x offset keeps the
    // vector from being zero, which cannot be normalized, if a point lies right on the middle.
    const glm::vec3 out = glm::normalize(glm::vec3(at.x, 0.0f, at.z) + glm::vec3(1e-4f, 0, 0));
    engine::GameObject& piece = Child(parts.root, "Piece_" + std::to_string(i));
    Draw(piece, engine::MeshLibrary::Of(engine).Get("Box"), {0.9f, 0.66f, 0.28f, 1.0f}, "CandyPiece");
    piece.transform().SetLocalPosition(at + out * 0.3f);
    piece.transform().SetLocalScale({0.35f, 0.04f, 0.35f});
    auto& popper = piece.AddComponent<CandyOutScript>();
    // On the circle, whose path radius is about 0.68, the piece rests about 0.98 from the middle
    // and its break position is about 1.88 out and 0.4 lower, beyond the disc's radius of 1.5.
    popper.BreakPos = at + out * 1.2f + glm::vec3(0.0f, -0.4f, 0.0f);
    popper.BreakScale = {0.2f, 0.03f, 0.2f};
    // Added in break point order, so entry i is the piece belonging to the break point whose Index
    // is i.
    parts.candy.candyOutScripts.push_back(&popper);
  }
}

void BuildMarkers(CandyParts& parts, const std::vector<glm::vec3>& path) {
  engine::Engine& engine = parts.root.GetEngine();
  engine::GameObject& last = Child(parts.root, "LastPoint");
  Draw(last, engine::MeshLibrary::Of(engine).Get("Sphere"), {1.0f, 0.3f, 0.3f, 1.0f}, "CandyMarker");
  last.transform().SetLocalPosition(path.back());
  last.transform().SetLocalScale(glm::vec3(0.08f));
  // The end marker and the crack start hidden, while the lid starts visible.
  last.SetActive(false);
  parts.candy.LastPoint = &last;

  engine::GameObject& lid = Child(parts.root, "Lid");
  Draw(lid, engine::MeshLibrary::Of(engine).Get("Cylinder"), {0.55f, 0.35f, 0.2f, 1.0f}, "CandyLid");
  lid.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  // The factor 2.2 against the disc's 2.0 makes the lid 3.3 wide over a disc of 3.0, so it
  // overhangs by 0.15 all round.
  lid.transform().SetLocalScale({kDiscRadius * 2.2f, 0.05f, kDiscRadius * 2.2f});
  parts.candy.Cover = &lid;

  engine::GameObject& crack = Child(parts.root, "Crack");
  // Dark fissures with pale chipped rims, branching out over the candy from its middle.
  auto& fissures = Draw(crack, engine::MeshLibrary::Of(engine).Get("Quad"), glm::vec4(1.0f), "CandyCrack");
  fissures.sharedMaterial->mainTexture = CandyCrackPicture::kName;
  fissures.sharedMaterial->transparent = true;
  fissures.sharedMaterial->lit = false;
  crack.transform().SetLocalScale(glm::vec3(kDiscRadius * 2.0f));
  // The small lift keeps the crack clear of the shape's top face, which lies at kTopY; at the same
  // height the two surfaces would flicker through each other.
  crack.transform().SetLocalPosition({0.0f, CandyTemplates::kTopY + 0.02f, 0.0f});
  crack.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  crack.SetActive(false);
  parts.candy.goBlood = &crack;
}

void BuildCandy(engine::GameObject& root, CandyShape shape) {
  auto& candy = root.AddComponent<GameCandyController>();
  CandyParts parts{root, candy, CandyShapes::Outline(shape, CandyTemplates::kPathSamples)};
  std::vector<glm::vec3> path;
  // The path stops a few points short of its start, so the needle waiting at the start is well
  // clear of the last break point at the end.
  for (size_t i = 0; i + kEndGap < parts.outline.size(); ++i) path.push_back(OnTop(parts.outline[i]));
  BuildPieces(parts);
  BuildNail(parts, path);
  BuildBreakPoints(parts, path);
  BuildMarkers(parts, path);
}

}  // namespace

std::vector<const engine::Prefab*> CandyTemplates::Register(engine::Engine& engine) {
  // The crack material refers to this picture by name, so it is registered along with the
  // templates that use it.
  CandyCrackPicture::Register(engine);
  std::vector<const engine::Prefab*> out;
  for (int i = 0; i < 4; ++i) {
    const auto shape = static_cast<CandyShape>(i);
    // The shape is captured by value because the builder is kept and can run after this loop
    // variable is gone.
    out.push_back(&engine.Prefabs().Register(kPaths[i],
                                             [shape](engine::GameObject& root) { BuildCandy(root, shape); }));
  }
  return out;
}
