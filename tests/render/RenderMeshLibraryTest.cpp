/*
 * Checks meshes taken from the library by name, and shapes built from parameters, against tables
 * of expected sizes. One table drives three tests over the named meshes: counts and bounds, then
 * normals and winding, then enclosed volume. The winding checks compare each triangle with the
 * mesh's own stored normals, so a closed shape turned inside out together with its normals would
 * pass them; SignedVolume catches that case by coming out negative. RoundedBox and Lathe get a
 * second table that holds its meshes by value. The last test covers lookup, registration and
 * replacement by name.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  // Exact counts, so a change of tessellation has to be made here too. Sphere's factors fit 17
  // rings of 25 vertices: 16 bands over 24 sides, two triangles per cell but one at either pole,
  // give 14 * 2 + 2 = 30 per side.
  size_t vertices, triangles;
  glm::vec3 min, max;
  float volume;  // 0 for open shapes
};

// Signed volume by the divergence theorem: positive exactly when every triangle winds outwards.
float SignedVolume(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  float volume = 0.0f;
  // Adds the signed tetrahedron between the origin and each triangle; for a closed mesh the parts
  // outside it cancel, wherever the origin lies. The index count must be a multiple of 3, or the
  // last step reads past the end. No indices give 0.
  for (size_t i = 0; i < idx.size(); i += 3)
    volume += glm::dot(v[idx[i]].position, glm::cross(v[idx[i + 1]].position, v[idx[i + 2]].position)) / 6.0f;
  return volume;
}

const float kPi = glm::pi<float>();
// Volumes of the ideal shapes; the 24-sided meshes hold slightly less.
const ShapeCase kShapes[] = {
    {"Box", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
    {"Sphere", 17 * 25, 30 * 24, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0f / 3.0f * kPi * 0.125f},
    {"Capsule",
     18 * 25,
     32 * 24,
     {-0.5f, -1.0f, -0.5f},
     {0.5f, 1.0f, 0.5f},
     kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
    {"Cylinder", 50 + 52, 96, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, kPi * 0.25f * 2.0f},
    {"Cone", 50 + 26, 48, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.25f / 3.0f},
    {"Plane", 121, 200, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, 0.0f},
    {"Quad", 4, 2, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, 0.0f},
};

class RenderMeshLibraryTest : public testing_support::EngineFixture {};

TEST_F(RenderMeshLibraryTest, BasicShapesHaveTheirSizeAndCounts) {
  auto& library = MeshLibrary::Of(engine);
  for (const auto& c : kShapes) {
    SCOPED_TRACE(c.name);
    auto mesh = library.Get(c.name);
    // Stops the test here, because the lines below dereference the mesh.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), c.vertices);
    EXPECT_EQ(static_cast<size_t>(mesh->triangleCount()), c.triangles);
    const MeshBounds b = mesh->Bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min[axis], c.min[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(b.max[axis], c.max[axis], 1e-5f) << "axis " << axis;
    }
  }
}

TEST_F(RenderMeshLibraryTest, NormalsAreUnitAndTrianglesFaceOutwards) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(c.name);
    auto mesh = MeshLibrary::Of(engine).Get(c.name);
    ASSERT_NE(mesh, nullptr);
    for (const auto& v : mesh->vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    const auto& idx = mesh->indices();
    // This and the range check come first: the triangle loop below reads three indices at a time
    // and uses them unchecked.
    ASSERT_EQ(idx.size() % 3, 0u);
    for (uint32_t i : idx) ASSERT_LT(i, mesh->vertices().size());
    for (size_t i = 0; i < idx.size(); i += 3) {
      const auto& a = mesh->vertices()[idx[i]];
      const auto& b = mesh->vertices()[idx[i + 1]];
      const auto& d = mesh->vertices()[idx[i + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      // The cross product's length is twice the triangle's area, so a repeated or collinear corner
      // gives about 0.
      ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
      // Summing the three corner normals judges smooth shapes by their average direction, as no
      // single corner normal need match the flat face.
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
          << "triangle " << i / 3 << " faces inwards";
    }
  }
}

TEST_F(RenderMeshLibraryTest, ClosedShapesEncloseTheirVolume) {
  for (const auto& c : kShapes) {
    // The open shapes, Plane and Quad, enclose nothing to measure.
    if (c.volume == 0.0f) continue;
    SCOPED_TRACE(c.name);
    const float volume = SignedVolume(*MeshLibrary::Of(engine).Get(c.name));
    // The upper slack is for float rounding, which Box needs because its mesh fills the ideal
    // volume exactly. The lower bound leaves room for flat sides: a 24-sided polygon covers about
    // 98.9% of its circle.
    EXPECT_LE(volume, c.volume * 1.0001f);
    EXPECT_GT(volume, c.volume * 0.97f);
  }
}

struct BuiltShape {
  const char* name;
  Mesh mesh;
  glm::vec3 min, max;
  // Here 0 means that no reference volume is given, as for the egg; the mesh must still enclose a
  // positive one.
  float volume;
};

// A 0.6 x 1 x 0.4 m box rounded by 0.1 m: the box less its edges' and corners' cut-offs.
float RoundedBoxVolume(glm::vec3 size, float r) {
  // The radius must not exceed half the smallest side, or this inner box turns negative. To it are
  // added six face slabs, twelve quarter cylinders (three whole ones) and eight corners (one
  // sphere). For 0.6 x 1 x 0.4 and 0.1 the inner box is 0.4 x 0.8 x 0.2, and the sum is 0.064 +
  // 0.112 + 0.044 + 0.004, about 0.224.
  const glm::vec3 in = size - 2.0f * r;
  return in.x * in.y * in.z + 2.0f * r * (in.x * in.y + in.y * in.z + in.x * in.z) +
         kPi * r * r * (in.x + in.y + in.z) + 4.0f / 3.0f * kPi * r * r * r;
}

TEST_F(RenderMeshLibraryTest, RoundedBoxesAndTurnedShapesAreClosedFaceOutwardsAndKeepTheirSize) {
  // A hat: a brim (sharp edges at both rims) under a crown closed by a pole.
  const std::vector<glm::vec2> hat{{0.3f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.05f}, {0.3f, 0.05f},
                                   {0.15f, 0.05f}, {0.15f, 0.05f}, {0.15f, 0.3f}, {0.0f, 0.32f}};
  // Brim cylinder, crown cylinder and the flat cone on top, each as radius squared times height:
  // 0.3 over 0.05, 0.15 over 0.25, and 0.15 over 0.02 divided by 3.
  const float hatVolume = kPi * (0.09f * 0.05f + 0.0225f * 0.25f + 0.0225f * 0.02f / 3.0f);
  // The second entry asks for a radius of 0.5 on a 0.4 cube. Its expected volume is that of a
  // sphere of radius 0.2, so an oversized radius has to stop at half the side.
  BuiltShape shapes[] = {
      {"rounded box", MeshLibrary::RoundedBox({0.6f, 1.0f, 0.4f}, 0.1f), {-0.3f, -0.5f, -0.2f}, {0.3f, 0.5f, 0.2f},
       RoundedBoxVolume({0.6f, 1.0f, 0.4f}, 0.1f)},
      {"box rounded all over", MeshLibrary::RoundedBox(glm::vec3(0.4f), 0.5f, 4), glm::vec3(-0.2f), glm::vec3(0.2f),
       4.0f / 3.0f * kPi * 0.008f},
      {"hat", MeshLibrary::Lathe(hat, 24), {-0.3f, 0.0f, -0.3f}, {0.3f, 0.32f, 0.3f}, hatVolume},
      {"egg", MeshLibrary::Lathe({{0.0f, 0.0f}, {0.3f, 0.2f}, {0.25f, 0.6f}, {0.0f, 0.8f}}, 16),
       {-0.3f, 0.0f, -0.3f}, {0.3f, 0.8f, 0.3f}, 0.0f},
  };
  for (const auto& c : shapes) {
    SCOPED_TRACE(c.name);
    const Mesh& mesh = c.mesh;
    const MeshBounds b = mesh.Bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.min[axis], c.min[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(b.max[axis], c.max[axis], 1e-5f) << "axis " << axis;
    }
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (const auto& p : v) ASSERT_NEAR(glm::length(p.normal), 1.0f, 1e-4f);
    for (size_t i = 0; i < idx.size(); i += 3) {
      const glm::vec3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                        v[idx[i + 2]].position - v[idx[i]].position);
      ASSERT_GT(glm::length(face), 1e-10f) << "degenerate triangle " << i / 3;
      ASSERT_GT(glm::dot(face, v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal), 0.0f)
          << "triangle " << i / 3 << " faces inwards";
    }
    const float volume = SignedVolume(mesh);
    // Holds for the egg too, which has no reference volume to be compared with below.
    EXPECT_GT(volume, 0.0f);
    if (c.volume > 0.0f) {
      EXPECT_LE(volume, c.volume * 1.0001f);
      EXPECT_GT(volume, c.volume * 0.95f);
    }
  }
}

TEST_F(RenderMeshLibraryTest, MeshesAreSharedByName) {
  auto& library = MeshLibrary::Of(engine);
  EXPECT_EQ(&library, &MeshLibrary::Of(engine));
  auto first = library.Get("Capsule");
  // Compares the handles, not the contents: a second Get must not build another mesh.
  EXPECT_EQ(first, library.Get("Capsule"));
  EXPECT_EQ(library.Get("Teapot"), nullptr);

  auto doll = library.Register("Doll", MeshLibrary::Box({2, 4, 1}));
  EXPECT_EQ(library.Get("Doll"), doll);
  EXPECT_NEAR(doll->Bounds().size().y, 4.0f, 1e-5f);
  // Replacing a mesh leaves the holders of the old one with a working mesh.
  auto replaced = library.Register("Capsule", MeshLibrary::Sphere());
  EXPECT_NE(replaced, first);
  // Reads through the old handle after its name was given to a sphere, so the old mesh must
  // outlive its place in the library.
  EXPECT_EQ(first->name(), "Capsule");
}

}  // namespace
}  // namespace engine
