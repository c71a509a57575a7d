#include "content/CharacterModels.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "src/racers/Outline.h"
#include "tests/support/EngineFixture.h"

namespace {

// Which cells of a grid the mesh covers when seen along one axis (front: along z, side: along x).
constexpr int kCols = 24, kRows = 48;
using Silhouette = std::array<bool, kCols * kRows>;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Silhouette Shadow(const engine::Mesh& mesh, bool side) {
  Silhouette cells{};
  const auto flat = [side](const glm::vec3& p) { return glm::vec2(side ? p.z : p.x, p.y); };
  // The grid spans 1.2 m across and 2.4 m up from the feet.
  const auto cellCenter = [](int col, int row) {
    return glm::vec2(-0.6f + (col + 0.5f) * 1.2f / kCols, (row + 0.5f) * 2.4f / kRows);
  };
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a = flat(v[idx[i]].position), b = flat(v[idx[i + 1]].position),
                    c = flat(v[idx[i + 2]].position);
    const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    const int c0 = std::max(0, int((lo.x + 0.6f) / 1.2f * kCols)),
              c1 = std::min(kCols - 1, int((hi.x + 0.6f) / 1.2f * kCols));
    const int r0 = std::max(0, int(lo.y / 2.4f * kRows)), r1 = std::min(kRows - 1, int(hi.y / 2.4f * kRows));
    for (int col = c0; col <= c1; ++col)
      for (int row = r0; row <= r1; ++row) {
        const glm::vec2 p = cellCenter(col, row);
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) cells[size_t(row * kCols + col)] = true;
      }
  }
  return cells;
}

int Difference(const Silhouette& a, const Silhouette& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

std::set<std::tuple<int, int, int>> Palette(const engine::Mesh& mesh) {
  std::set<std::tuple<int, int, int>> colours;
  for (const auto& v : mesh.vertices())
    colours.insert({int(v.color.r * 100.0f), int(v.color.g * 100.0f), int(v.color.b * 100.0f)});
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
  std::vector<Silhouette> front, side;
  std::vector<std::set<std::tuple<int, int, int>>> palettes;
  for (int i = 0; i < CharacterModels::kCount; ++i) {
    const engine::Mesh mesh = CharacterModels::BuildMesh(i);
    front.push_back(Shadow(mesh, false));
    side.push_back(Shadow(mesh, true));
    palettes.push_back(Palette(mesh));
  }
  for (int a = 0; a < CharacterModels::kCount; ++a)
    for (int b = a + 1; b < CharacterModels::kCount; ++b) {
      // A cell is 5 x 5 cm: forty of them is a hand-sized difference in outline.
      const int outline =
          Difference(front[size_t(a)], front[size_t(b)]) + Difference(side[size_t(a)], side[size_t(b)]);
      EXPECT_GE(outline, 40) << CharacterModels::Name(a) << " / " << CharacterModels::Name(b);
      EXPECT_NE(palettes[size_t(a)], palettes[size_t(b)])
          << CharacterModels::Name(a) << " / " << CharacterModels::Name(b);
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
  const auto& outline = *a.GetComponent<Outline>();
  EXPECT_EQ(outline.OutlineWidth(), 0.0f);
  EXPECT_GT(outline.OutlineColor().r, 0.8f);
  EXPECT_LT(outline.OutlineColor().g, 0.2f);
  EXPECT_FALSE(renderer.OutlineVisible());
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
