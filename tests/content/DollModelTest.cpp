#include "content/DollModel.h"

#include <set>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "src/race/GameplayController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Colour = std::tuple<int, int, int>;
std::set<Colour> Palette(const engine::Mesh& mesh) {
  std::set<Colour> colours;
  for (const auto& v : mesh.vertices())
    colours.insert({int(v.color.r * 100.0f), int(v.color.g * 100.0f), int(v.color.b * 100.0f)});
  return colours;
}

class DollModelTest : public testing_support::EngineFixture {};

// She stands about 100 pixels tall from the start line and a few hundred at the finish: her near
// build keeps within 3100 triangles, and beyond 150 m her far build, which also casts her shadow,
// within 1600, in the same colours and to the same outline (within 2 % of her height).
TEST_F(DollModelTest, TheDollKeepsHerTriangleBudgetAndHerFarBuildHerColoursAndOutline) {
  auto& race = engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
  engine::GameObject& root = engine.CreateGameObject("Doll");
  DollModel::Build(engine, root.transform(), 0.0f, race);
  const auto parts = root.GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(parts.size(), 3u);
  int near = 0, far = 0;
  for (const auto* part : parts) {
    SCOPED_TRACE(part->gameObject().name());
    ASSERT_NE(part->mesh, nullptr);
    ASSERT_NE(part->farMesh, nullptr);
    EXPECT_FLOAT_EQ(part->farDistance, 150.0f);
    EXPECT_EQ(part->shadowMesh, part->farMesh);
    EXPECT_LT(part->farMesh->triangleCount(), part->mesh->triangleCount());
    EXPECT_EQ(Palette(*part->mesh), Palette(*part->farMesh));
    const engine::MeshBounds a = part->mesh->Bounds(), b = part->farMesh->Bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(a.min[axis], b.min[axis], 0.02f * 12.1f) << "axis " << axis;
      EXPECT_NEAR(a.max[axis], b.max[axis], 0.02f * 12.1f) << "axis " << axis;
    }
    near += part->mesh->triangleCount();
    far += part->farMesh->triangleCount();
  }
  EXPECT_LE(near, 3100);
  EXPECT_LE(far, 1600);
}

}  // namespace
