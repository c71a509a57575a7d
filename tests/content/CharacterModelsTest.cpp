#include "content/CharacterModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "src/racers/Outline.h"
#include "tests/support/EngineFixture.h"

namespace {

// A mesh seen from one side through a grid of cells: what each cell shows (the surface nearest the
// viewer, and its colour). A view names the screen's right and up and the way towards the viewer.
struct View {
  glm::vec3 right, up, toViewer;
};
const View kFront{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const View kBack{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
const View kSide{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
const View kTop{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};

struct Grid {
  glm::vec2 origin;  // metres, the bottom-left corner on the screen
  float cell;        // metres
  int cols, rows;
};
// The whole figure: 1.4 m across, 2.4 m up from the feet (or 1.4 m deep, seen from above), 5 cm cells.
const Grid kFigure{{-0.7f, 0.0f}, 0.05f, 28, 48};
const Grid kFromAbove{{-0.7f, -0.7f}, 0.05f, 28, 28};

struct Cell {
  bool covered = false;
  float depth = -1e9f;
  glm::vec4 color{0.0f};
};
using Picture = std::vector<Cell>;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Picture Look(const engine::Mesh& mesh, const View& view, const Grid& grid) {
  Picture cells(static_cast<size_t>(grid.cols * grid.rows));
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  const auto flat = [&](const glm::vec3& p) {
    return (glm::vec2(glm::dot(p, view.right), glm::dot(p, view.up)) - grid.origin) / grid.cell;
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a = flat(v[idx[i]].position), b = flat(v[idx[i + 1]].position), c = flat(v[idx[i + 2]].position);
    const float area = Cross(a, b, c);
    if (std::abs(area) < 1e-9f) continue;
    const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    for (int col = std::max(0, int(std::ceil(lo.x - 0.5f))); col <= std::min(grid.cols - 1, int(hi.x - 0.5f)); ++col)
      for (int row = std::max(0, int(std::ceil(lo.y - 0.5f))); row <= std::min(grid.rows - 1, int(hi.y - 0.5f)); ++row) {
        const glm::vec2 p(col + 0.5f, row + 0.5f);
        const float wa = Cross(b, c, p) / area, wb = Cross(c, a, p) / area, wc = Cross(a, b, p) / area;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const float depth = wa * glm::dot(v[idx[i]].position, view.toViewer) +
                            wb * glm::dot(v[idx[i + 1]].position, view.toViewer) +
                            wc * glm::dot(v[idx[i + 2]].position, view.toViewer);
        Cell& cell = cells[size_t(row * grid.cols + col)];
        cell.covered = true;
        if (depth > cell.depth) {
          cell.depth = depth;
          cell.color = v[idx[i]].color;
        }
      }
  }
  return cells;
}

// The figure's outline from the front, the side and above.
struct Outline3 {
  Picture front, side, top;
};
Outline3 Outlines(const engine::Mesh& mesh) {
  return {Look(mesh, kFront, kFigure), Look(mesh, kSide, kFigure), Look(mesh, kTop, kFromAbove)};
}

// Cells one outline covers and the other does not, over the three views.
int Difference(const Outline3& a, const Outline3& b) {
  int n = 0;
  for (auto [x, y] : {std::pair{&a.front, &b.front}, std::pair{&a.side, &b.side}, std::pair{&a.top, &b.top}})
    for (size_t i = 0; i < x->size(); ++i) n += (*x)[i].covered != (*y)[i].covered ? 1 : 0;
  return n;
}

using Colour = std::tuple<int, int, int>;
Colour Key(const glm::vec4& c) { return {int(c.r * 100.0f), int(c.g * 100.0f), int(c.b * 100.0f)}; }

std::set<Colour> Palette(const engine::Mesh& mesh) {
  std::set<Colour> colours;
  for (const auto& v : mesh.vertices()) colours.insert(Key(v.color));
  return colours;
}

TEST(CharacterModelsTest, FourteenNamedCharactersStandOnTheirFeetInsideTheRacersBody) {
  std::set<std::string> names;
  for (int i = 0; i < CharacterModels::kCount; ++i) {
    const std::string name = CharacterModels::Name(i);
    EXPECT_FALSE(name.empty());
    names.insert(name);
    const engine::Mesh mesh = CharacterModels::BuildMesh(i);
    ASSERT_GT(mesh.triangleCount(), 100) << name;
    const engine::MeshBounds bounds = mesh.Bounds();
    EXPECT_NEAR(bounds.min.y, 0.0f, 0.02f) << name;
    EXPECT_GE(bounds.max.y, 1.4f) << name;
    EXPECT_LE(bounds.max.y, 2.3f) << name;
    EXPECT_LE(bounds.size().x, 1.15f) << name;
    EXPECT_LE(bounds.size().z, 1.25f) << name;
    for (const auto& v : mesh.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
  }
  EXPECT_EQ(names.size(), size_t(CharacterModels::kCount));
  EXPECT_EQ(CharacterModels::Name(CharacterModels::kCount), "");
  EXPECT_EQ(CharacterModels::BuildMesh(-1).triangleCount(), 0);
}

TEST(CharacterModelsTest, EveryTwoCharactersDifferInOutlineAndInColours) {
  std::vector<Outline3> outlines;
  std::vector<std::set<Colour>> palettes;
  for (int i = 0; i < CharacterModels::kCount; ++i) {
    const engine::Mesh mesh = CharacterModels::BuildMesh(i);
    outlines.push_back(Outlines(mesh));
    palettes.push_back(Palette(mesh));
  }
  for (int a = 0; a < CharacterModels::kCount; ++a)
    for (int b = a + 1; b < CharacterModels::kCount; ++b) {
      // A cell is 5 x 5 cm: 120 of them over the front, side and top views is a difference of a
      // head, a hat or a tail, more than three times the far build's from its own near build.
      EXPECT_GE(Difference(outlines[size_t(a)], outlines[size_t(b)]), 120)
          << CharacterModels::Name(a) << " / " << CharacterModels::Name(b);
      EXPECT_NE(palettes[size_t(a)], palettes[size_t(b)])
          << CharacterModels::Name(a) << " / " << CharacterModels::Name(b);
    }
}

// The far build stands in for the near one beyond 9.5 m: the same figure in the same colours, at a
// fraction of the triangles. In a race the near builds keep within 2200 triangles and 2000
// vertices, the far ones within 700 triangles and 800 vertices, at most two thirds of their near
// build's triangles; the close-up build of the showcase keeps within 7000 vertices.
TEST(CharacterModelsTest, TheFarBuildKeepsTheNearBuildsOutlineSizeAndColoursAtAFractionOfTheVertices) {
  for (int i = 0; i < CharacterModels::kCount; ++i) {
    SCOPED_TRACE(CharacterModels::Name(i));
    const engine::Mesh near = CharacterModels::BuildMesh(i, CharacterDetail::Near);
    const engine::Mesh far = CharacterModels::BuildMesh(i, CharacterDetail::Far);
    EXPECT_LE(CharacterModels::BuildMesh(i, CharacterDetail::CloseUp).vertices().size(), 7000u);
    EXPECT_LE(near.triangleCount(), 2200);
    EXPECT_LE(near.vertices().size(), 2000u);
    EXPECT_LE(far.triangleCount(), 700);
    EXPECT_LE(far.vertices().size(), 800u);
    EXPECT_LE(far.triangleCount() * 3, near.triangleCount() * 2) << "two thirds of the near build's triangles at most";
    const engine::MeshBounds a = near.Bounds(), b = far.Bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(a.min[axis], b.min[axis], 0.02f) << "axis " << axis;
      EXPECT_NEAR(a.max[axis], b.max[axis], 0.02f) << "axis " << axis;
    }
    EXPECT_EQ(Palette(near), Palette(far));
    // Forty 5 cm cells over the three views: a coarser edge along the outline, no part lost.
    EXPECT_LE(Difference(Outlines(near), Outlines(far)), 40);
    for (const auto& v : far.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  }
}

// The cells each colour shows in one view.
std::map<Colour, int> Shown(const Picture& picture) {
  std::map<Colour, int> shown;
  for (const Cell& cell : picture)
    if (cell.covered) ++shown[Key(cell.color)];
  return shown;
}

// A coarser build must not hide what the finer one shows: a visor sunk behind its rim, a belly
// under the coat. Seen from the front and from behind, every colour the finer build shows over
// eight 5 cm cells or more, the coarser one shows over half as many at least.
TEST(CharacterModelsTest, EachCoarserBuildShowsTheColoursOfTheFinerOneToTheFrontAndTheBack) {
  const std::pair<CharacterDetail, CharacterDetail> steps[] = {{CharacterDetail::CloseUp, CharacterDetail::Near},
                                                               {CharacterDetail::Near, CharacterDetail::Far}};
  for (int i = 0; i < CharacterModels::kCount; ++i)
    for (const auto& [finer, coarser] : steps) {
      SCOPED_TRACE(CharacterModels::Name(i) + (coarser == CharacterDetail::Far ? " far" : " near"));
      const engine::Mesh fine = CharacterModels::BuildMesh(i, finer), coarse = CharacterModels::BuildMesh(i, coarser);
      for (const View* view : {&kFront, &kBack}) {
        std::map<Colour, int> kept = Shown(Look(coarse, *view, kFigure));
        for (const auto& [colour, cells] : Shown(Look(fine, *view, kFigure))) {
          if (cells < 8) continue;
          EXPECT_GE(kept[colour] * 2, cells) << "colour " << std::get<0>(colour) << "," << std::get<1>(colour) << ","
                                             << std::get<2>(colour) << (view == &kFront ? " front" : " back");
        }
      }
    }
}

// Seen from the front, every character shows a face or a mask at its eyes' height: something in
// colours that the back of its head does not have (eyes, a visor, a mask, a beak).
TEST(CharacterModelsTest, EveryCharacterShowsAFaceOrAMaskToTheFront) {
  const std::pair<const char*, float> eyes[] = {
      {"Runner", 1.61f}, {"Guard", 1.64f},  {"Robot", 1.63f},   {"Penguin", 1.18f}, {"Astronaut", 1.68f},
      {"Knight", 1.64f}, {"Wizard", 1.5f},  {"Cat", 1.59f},     {"Chef", 1.62f},    {"Pumpkin", 1.66f},
      {"Snowman", 1.63f}, {"Ninja", 1.62f}, {"Duck", 1.46f},    {"Alien", 1.6f},
  };
  ASSERT_EQ(std::size(eyes), size_t(CharacterModels::kCount));
  for (int i = 0; i < CharacterModels::kCount; ++i) {
    const std::string name = CharacterModels::Name(i);
    SCOPED_TRACE(name);
    ASSERT_EQ(name, eyes[i].first);
    for (CharacterDetail detail : {CharacterDetail::Near, CharacterDetail::Far}) {
      const engine::Mesh mesh = CharacterModels::BuildMesh(i, detail);
      // The head at 1 cm: 50 cm across, 12 cm above and below the eyes.
      const Grid head{{-0.25f, eyes[i].second - 0.12f}, 0.01f, 50, 24};
      std::map<Colour, int> shown;
      for (const Cell& cell : Look(mesh, kFront, head))
        if (cell.covered) ++shown[Key(cell.color)];
      std::set<Colour> behind;
      for (const Cell& cell : Look(mesh, kBack, head))
        if (cell.covered) behind.insert(Key(cell.color));
      int features = 0;
      for (const auto& [colour, cells] : shown)
        if (cells >= 4 && !behind.count(colour)) features += cells;
      // Eight square centimetres of face at least: two small eyes' worth.
      EXPECT_GE(features, 8) << (detail == CharacterDetail::Far ? "far" : "near");
    }
  }
}

class CharacterModelObjectTest : public testing_support::EngineFixture {};

TEST_F(CharacterModelObjectTest, AModelIsOneSharedMeshWithAHiddenRedOutline) {
  engine::GameObject& holder = engine.CreateGameObject("holder");
  auto material = CharacterModels::UnlockMaterial();
  engine::GameObject& a = CharacterModels::Build(engine, holder.transform(), 3, material);
  engine::GameObject& b = CharacterModels::Build(engine, holder.transform(), 3, material);
  EXPECT_EQ(a.name(), CharacterModels::Name(3));
  ASSERT_EQ(a.GetComponentsInChildren<engine::MeshRenderer>().size(), 1u);
  const auto& renderer = *a.GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer.mesh, b.GetComponent<engine::MeshRenderer>()->mesh);
  EXPECT_EQ(renderer.sharedMaterial, material);
  // Beyond 9.5 m the shared far build of the same character takes over.
  ASSERT_NE(renderer.farMesh, nullptr);
  EXPECT_NE(renderer.farMesh, renderer.mesh);
  EXPECT_EQ(renderer.farMesh, b.GetComponent<engine::MeshRenderer>()->farMesh);
  EXPECT_LT(renderer.farMesh->vertices().size(), renderer.mesh->vertices().size());
  EXPECT_FLOAT_EQ(renderer.farDistance, 9.5f);
  const auto& outline = *a.GetComponent<Outline>();
  EXPECT_EQ(outline.OutlineWidth(), 0.0f);
  EXPECT_GT(outline.OutlineColor().r, 0.8f);
  EXPECT_LT(outline.OutlineColor().g, 0.2f);
  EXPECT_FALSE(renderer.OutlineVisible());
}

// The showcase shows one character large: its close-up build, at every distance, finer than the
// race's near build, with the same stand-in casting its shadow.
TEST_F(CharacterModelObjectTest, AShowcaseModelDrawsTheCloseUpBuildAtEveryDistance) {
  engine::GameObject& holder = engine.CreateGameObject("holder");
  const auto material = CharacterModels::UnlockMaterial();
  const auto& race = *CharacterModels::Build(engine, holder.transform(), 5, material).GetComponent<engine::MeshRenderer>();
  const auto& showcase = *CharacterModels::Build(engine, holder.transform(), 5, material, CharacterDetail::CloseUp)
                              .GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(showcase.mesh, CharacterModels::Mesh(engine, 5, CharacterDetail::CloseUp));
  EXPECT_GT(showcase.mesh->triangleCount(), 3 * race.mesh->triangleCount());
  EXPECT_EQ(showcase.farMesh, nullptr);
  EXPECT_EQ(showcase.shadowMesh, race.shadowMesh);
}

// A model built hidden carries no mesh until it first shows; then it carries exactly what a
// model built at once carries, and keeps it when hidden and shown again.
TEST_F(CharacterModelObjectTest, AHiddenModelIsDressedWhenFirstShownAsABuiltOneIs) {
  engine::GameObject& holder = engine.CreateGameObject("holder");
  const auto material = CharacterModels::UnlockMaterial();
  for (const CharacterDetail detail : {CharacterDetail::Near, CharacterDetail::CloseUp}) {
    SCOPED_TRACE(detail == CharacterDetail::Near ? "near" : "close-up");
    engine::GameObject& hidden = CharacterModels::BuildHidden(engine, holder.transform(), 7, material, detail);
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(hidden.name(), CharacterModels::Name(7));
    const auto& renderer = *hidden.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer.mesh, nullptr);
    EXPECT_EQ(renderer.shadowMesh, nullptr);

    hidden.SetActive(true);
    const auto& built = *CharacterModels::Build(engine, holder.transform(), 7, material, detail)
                             .GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer.mesh, nullptr);
    EXPECT_EQ(renderer.mesh, built.mesh);
    EXPECT_EQ(renderer.shadowMesh, built.shadowMesh);
    EXPECT_EQ(renderer.farMesh, built.farMesh);
    EXPECT_FLOAT_EQ(renderer.farDistance, built.farDistance);
    EXPECT_EQ(renderer.sharedMaterial, material);
    EXPECT_EQ(hidden.GetComponent<Outline>()->OutlineWidth(), 0.0f);

    const auto first = renderer.mesh;
    hidden.SetActive(false);
    hidden.SetActive(true);
    EXPECT_EQ(renderer.mesh, first);
  }
}

// Locked characters are a pale see-through ghost: not the near-black that read as broken
// lighting (the panel's lock icon says why), and plainly not the normal look.
TEST(CharacterModelsTest, TheLockedLookIsAPaleGhostAndTheNormalLookLetsTheColoursShow) {
  EXPECT_EQ(CharacterModels::UnlockMaterial()->color, glm::vec4(1.0f));
  const auto locked = CharacterModels::LockMaterial();
  for (int c = 0; c < 3; ++c) EXPECT_GT(locked->color[c], 0.5f) << c;
  EXPECT_LT(locked->color.a, 0.7f);
  EXPECT_TRUE(locked->IsTransparent());
}

}  // namespace
