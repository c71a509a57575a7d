/*
 * Builds draw lists from small scenes and checks what lands in them: opaque batches, blended
 * surfaces sorted by depth, outlines, merged sprites, waiting effects and shadow casters. A test
 * places its objects, changes their fields and then calls Build, whose results replace those of
 * the call before. The camera alone gives a list with nothing culled; the view's aspect adds
 * culling, and shadow view matrices add one set of casters per view. The tests read batches and
 * models by index, so they also pin the order in which these come out.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RenderDrawListTest : public testing_support::EngineFixture {
protected:
  // The camera is left unturned and looks along +z, so the depth of anything in these tests is its
  // z plus 10.
  void SetUp() override {
    camera = &engine.CreateGameObject("Camera").AddComponent<Camera>();
    camera->transform().SetPosition({0, 2, -10});
  }
  // The mesh comes from the engine's library by name, so renderers that ask for the same name hold
  // the same mesh pointer and can share a batch. A null material is accepted. The renderer is
  // returned so that a test can still change it before Build.
  MeshRenderer& MakeRenderer(const std::string& mesh, std::shared_ptr<Material> material,
                             const glm::vec3& at) {
    auto& go = engine.CreateGameObject("Renderer");
    go.transform().SetPosition(at);
    return go.AddComponent<MeshRenderer>(MeshLibrary::Of(engine).Get(mesh), std::move(material));
  }
  // Points at a component of an object made through the engine; SetUp fills it before each test
  // body runs.
  Camera* camera = nullptr;
};

TEST_F(RenderDrawListTest, RenderersSharingMeshAndMaterialFormOneBatch) {
  auto racer = Material::Create("Racer", {0.2f, 0.6f, 1, 1});
  auto doll = Material::Create("Doll", {1, 0.8f, 0.1f, 1});
  for (int i = 0; i < 100; ++i) MakeRenderer("Capsule", racer, {i * 0.5f, 0, 5});
  MakeRenderer("Capsule", doll, {0, 0, 40});
  MakeRenderer("Box", racer, {0, 0, 0});
  // This one and the next share mesh and material with the box before them. If a disabled renderer
  // or an inactive object were drawn, the third batch would hold more than one model.
  MakeRenderer("Box", racer, {0, 0, 0}).SetEnabled(false);
  MakeRenderer("Box", racer, {0, 0, 0}).gameObject().SetActive(false);
  MakeRenderer("Box", nullptr, {0, 0, 0});  // drawn with the default look

  DrawList list;
  list.Build(engine, *camera);
  // Four pairs of mesh and material: capsule with racer, capsule with doll, box with racer, and
  // box with no material. The first pair made comes first and the last one last.
  ASSERT_EQ(list.opaque().size(), 4u);
  EXPECT_EQ(list.opaque()[0].models.size(), 100u);
  EXPECT_EQ(list.opaque()[0].material.get(), racer.get());
  EXPECT_EQ(list.opaque()[1].models.size(), 1u);
  EXPECT_EQ(list.opaque()[2].models.size(), 1u);
  EXPECT_EQ(list.opaque()[3].models.size(), 1u);
  EXPECT_EQ(list.opaque()[3].material->name, "Default");
  // Column 3 of a model matrix is its translation, and models keep the order their renderers were
  // made in, so index 3 stands at 3 * 0.5 = 1.5.
  EXPECT_FLOAT_EQ(list.opaque()[0].models[3][3].x, 1.5f) << "the fourth racer's translation";
  EXPECT_TRUE(list.blended().empty());
}

TEST_F(RenderDrawListTest, TransparentSurfacesAreSortedFarToNear) {
  auto glass = Material::Create("Glass", {1, 1, 1, 0.5f});
  auto fade = Material::Create("Fade");
  // This material was given no see-through colour, so the flag alone must send it to the blended
  // list, while the glass gets there by its alpha of 0.5.
  fade->transparent = true;
  // Made in the order near, far, middle, so the expected order can only come from sorting.
  MakeRenderer("Box", glass, {0, 0, 5}).gameObject().SetName("near");
  MakeRenderer("Box", fade, {0, 0, 30}).gameObject().SetName("far");
  MakeRenderer("Box", glass, {0, 0, 15}).gameObject().SetName("middle");
  auto& sprite = engine.CreateGameObject("Flash").AddComponent<SpriteRenderer>();
  sprite.transform().SetPosition({0, 2, 20});

  DrawList list;
  list.Build(engine, *camera);
  EXPECT_TRUE(list.opaque().empty());
  ASSERT_EQ(list.blended().size(), 4u);
  // The world z values 30, 20, 15 and 5, each plus 10.
  const float expected[] = {40.0f, 30.0f, 25.0f, 15.0f};  // metres ahead of the camera at z = -10
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(list.blended()[i].depth, expected[i], 0.1f) << i;
  EXPECT_TRUE(list.blended()[1].dynamic) << "the sprite";
  EXPECT_FALSE(list.blended()[1].material->lit);
  EXPECT_FALSE(list.blended()[2].dynamic);
}

TEST_F(RenderDrawListTest, OutlinesOnlyForRenderersThatShowOne) {
  auto look = Material::Create("Player");
  auto& shown = MakeRenderer("Capsule", look, {0, 0, 0});
  shown.outline = true;
  shown.outlineColor = {1, 0, 0, 1};
  auto& hidden = MakeRenderer("Capsule", look, {1, 0, 0});
  hidden.outline = true;
  // The flag is on but a width of zero leaves nothing to show, so this renderer must add no
  // outline.
  hidden.outlineWidth = 0.0f;  // the player's racer while alive
  MakeRenderer("Capsule", look, {2, 0, 0});

  DrawList list;
  list.Build(engine, *camera);
  ASSERT_EQ(list.outlines().size(), 1u);
  EXPECT_EQ(list.outlines()[0].color, glm::vec4(1, 0, 0, 1));
  // The test never sets a width on the shown renderer, so 5 is what it starts with.
  EXPECT_FLOAT_EQ(list.outlines()[0].width, 5.0f);
  // All three share mesh and material, so having an outline must not split the batch.
  EXPECT_EQ(list.opaque().size(), 1u);
}

TEST_F(RenderDrawListTest, LiveParticlesBecomeCameraFacingQuads) {
  auto& go = engine.CreateGameObject("Sparks");
  go.transform().SetPosition({0, 1, 5});
  auto& particles = go.AddComponent<ParticleSystem>();
  // No frame has run yet, so the effect must have particles from the moment it is added. Without
  // any, the size checks below would prove nothing.
  ASSERT_GT(particles.particleCount(), 0);
  DrawList list;
  list.Build(engine, *camera);
  ASSERT_EQ(list.blended().size(), 1u);
  // This refers to the mesh the list holds now, so it is read only before the next Build replaces
  // the contents.
  const auto& quads = *list.blended()[0].mesh;
  // Each particle is one quad with four vertices of its own and two triangles.
  EXPECT_EQ(quads.vertices().size(), 4u * static_cast<size_t>(particles.particleCount()));
  EXPECT_EQ(quads.triangleCount(), 2 * particles.particleCount());
  EXPECT_TRUE(list.blended()[0].material->additive);

  // Clearing matters here: particles already in flight would otherwise still be drawn after the
  // stop.
  particles.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  list.Build(engine, *camera);
  EXPECT_TRUE(list.blended().empty());
}

// A renderer asks the driver for an effect's look before its first particle, so the list names
// the looks of the enabled effects that show nothing yet.
TEST_F(RenderDrawListTest, AnEffectWaitingForItsFirstParticleIsListedByItsLookNotDrawn) {
  auto& go = engine.CreateGameObject("Sparks");
  go.transform().SetPosition({0, 1, 5});
  auto& particles = go.AddComponent<ParticleSystem>();
  DrawList list;
  list.Build(engine, *camera);
  EXPECT_TRUE(list.idleEffects().empty()) << "a live effect is drawn, not waiting";

  // The effect now has no particles but its component is still enabled, which is what moves it
  // from the blended list to the waiting one.
  particles.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  list.Build(engine, *camera);
  EXPECT_TRUE(list.blended().empty());
  ASSERT_EQ(list.idleEffects().size(), 1u);
  EXPECT_TRUE(list.idleEffects()[0]->additive);
  EXPECT_EQ(list.idleEffects()[0]->mainTexture, "Particle");

  particles.SetEnabled(false);
  list.Build(engine, *camera);
  EXPECT_TRUE(list.idleEffects().empty()) << "a switched-off effect waits for nothing";
}

TEST_F(RenderDrawListTest, OpaqueSpritesOfOnePictureGoOutTogetherAndTheRestStayBlended) {
  const char* pictures[] = {"Flags/Red", "Flags/Blue", "Flags/Green"};
  for (int i = 0; i < 30; ++i) {
    auto& go = engine.CreateGameObject("Flag");
    go.transform().SetPosition({static_cast<float>(i), 2, 5});
    auto& sprite = go.AddComponent<SpriteRenderer>();
    // The pictures take turns, so each gets ten of the thirty sprites and no two sprites made in a
    // row share one. Merging must therefore gather them by picture and not just join neighbours.
    sprite.sprite = pictures[i % 3];
    sprite.opaque = true;
  }
  // A see-through flash, and an opaque picture faded out, still need blending.
  engine.CreateGameObject("Flash").AddComponent<SpriteRenderer>().additive = true;
  auto& fading = engine.CreateGameObject("Fading").AddComponent<SpriteRenderer>();
  // The opaque flag is a request only: with an alpha of 0.5 the sprite must stay in the blended
  // list.
  fading.opaque = true;
  fading.color.a = 0.5f;

  DrawList list;
  list.Build(engine, *camera);
  ASSERT_EQ(list.opaqueMerged().size(), 3u);
  for (const auto& merged : list.opaqueMerged()) {
    // Ten quads of four vertices make 40, with two triangles each.
    EXPECT_EQ(merged.mesh->vertices().size(), 40u) << merged.material->mainTexture << ": ten quads";
    EXPECT_EQ(merged.mesh->triangleCount(), 20);
    EXPECT_FALSE(merged.material->IsTransparent());
  }
  // Each quad keeps its own corners: the merged indices point into its own four vertices.
  const Mesh& red = *list.opaqueMerged()[2].mesh;
  EXPECT_EQ(list.opaqueMerged()[2].material->mainTexture, "Flags/Red") << "pictures in name order";
  // A quad takes six indices, so index number t belongs to quad t / 6 and must name one of that
  // quad's four vertices. For t = 13 that is quad 2, with vertices 8 to 11.
  for (size_t t = 0; t < red.indices().size(); ++t) EXPECT_EQ(red.indices()[t] / 4, t / 6) << t;
  EXPECT_EQ(list.blended().size(), 2u);
}

// The camera stands at z = -10 looking along +z, 60 degrees tall, in a 540 x 960 view: about
// 36 degrees wide, so 15 m ahead the view reaches 4.87 m either side.
TEST_F(RenderDrawListTest, WithTheViewsShapeOnlyWhatMayShowIsDrawn) {
  auto look = Material::Create("Crate");
  struct Case {
    const char* what;
    glm::vec3 at;
    float scale;
    bool drawn;
  };
  // The edge case has its centre 5.2 m aside, past the 4.87 m limit, so it counts as visible only
  // through the box's extent. The last case has its centre at 20 m and needs its scale of 30 taken
  // into account, so a test of centres alone would lose both.
  const Case cases[] = {
      {"ahead", {0, 0, 5}, 1.0f, true},
      {"behind the camera", {0, 0, -20}, 1.0f, false},
      {"far beside the view", {30, 0, 5}, 1.0f, false},
      {"past the far plane", {0, 0, 2000}, 1.0f, false},
      {"partly in view at its edge", {5.2f, 2, 5}, 1.0f, true},
      {"centred outside but stretched into view", {20, 0, 5}, 30.0f, true},
  };
  for (const Case& c : cases) {
    auto& renderer = MakeRenderer("Box", look, c.at);
    renderer.transform().SetLocalScale(glm::vec3(c.scale));
    renderer.gameObject().SetName(c.what);
  }
  DrawList list;
  list.Build(engine, *camera);
  // The crates share one mesh and one material, so they form a single batch and its model count
  // tells how many were kept.
  ASSERT_EQ(list.opaque().size(), 1u);
  EXPECT_EQ(list.opaque()[0].models.size(), std::size(cases)) << "without the view's shape nothing is left out";
  list.Build(engine, *camera, 540.0f / 960.0f);
  ASSERT_EQ(list.opaque().size(), 1u);
  std::vector<float> drawnAt, expected;
  // Culling must keep the order of the survivors: the x values expected are 0, 5.2 and 20.
  for (const glm::mat4& model : list.opaque()[0].models) drawnAt.push_back(model[3].x);
  for (const Case& c : cases)
    if (c.drawn) expected.push_back(c.at.x);
  EXPECT_EQ(drawnAt, expected);
}

TEST_F(RenderDrawListTest, NeighbouringEffectsOfOneLookGoOutAsOneMeshInTheSameOrder) {
  std::vector<ParticleSystem*> effects;
  // With the camera at z = -10 these effects lie 15, 20 and 25 m ahead, made from near to far,
  // against the order in which they must be drawn.
  for (float z : {5.0f, 10.0f, 15.0f}) {
    auto& go = engine.CreateGameObject("Dust");
    go.transform().SetPosition({0, 1, z});
    effects.push_back(&go.AddComponent<ParticleSystem>());
  }
  // A pane of glass between the far effect and the two nearer ones keeps them apart.
  MakeRenderer("Box", Material::Create("Glass", {1, 1, 1, 0.5f}), {0, 1, 12});
  DrawList list;
  list.Build(engine, *camera);
  // Four things give three entries, far to near: the effect at 25 m, the glass at 22 m, and the
  // effects at 20 m and 15 m joined into one mesh.
  ASSERT_EQ(list.blended().size(), 3u);
  EXPECT_EQ(list.blended()[0].mesh->vertices().size(), 4u * static_cast<size_t>(effects[2]->particleCount()));
  EXPECT_FALSE(list.blended()[1].dynamic) << "the glass";
  const Mesh& joined = *list.blended()[2].mesh;
  const auto middle = static_cast<size_t>(effects[1]->particleCount());
  ASSERT_EQ(joined.vertices().size(), 4u * (middle + static_cast<size_t>(effects[0]->particleCount())));
  // Inside a joined mesh the quads are drawn in index order, so the far to near order that
  // blending needs must be kept there too.
  EXPECT_GT(joined.vertices().front().position.z, joined.vertices().back().position.z)
      << "the farther effect's quads come first";
  // Joining has to shift the second effect's indices past the first one's vertices; otherwise its
  // triangles would point at the wrong quads.
  for (size_t t = 0; t < joined.indices().size(); ++t) EXPECT_EQ(joined.indices()[t] / 4, t / 6) << t;
}

TEST_F(RenderDrawListTest, AFigureBeyondItsFarDistanceIsDrawnWithItsFarMeshOneBatchPerMeshAndMaterial) {
  // The camera stands at (0, 2, -10); every racer here is 30 m from switching to its far mesh.
  const auto near = MeshLibrary::Of(engine).Get("Capsule");
  const auto far = MeshLibrary::Of(engine).Get("Box");
  auto racer = Material::Create("Racer");
  struct Case {
    const char* what;
    float z;              // the racer's place down the course, straight ahead of the camera
    // Zero turns the switch off: the racer 210 m away still keeps its near mesh.
    float farDistance;
    bool withFarMesh;
    bool drawnFar;
  };
  // Distance is z plus 10, so z = 19.9 gives 29.9 m and z = 20.1 gives 30.1 m, one on each side of
  // the limit of 30.
  const Case cases[] = {
      {"5 m away", -5.0f, 30.0f, true, false},
      {"just inside the far distance", 19.9f, 30.0f, true, false},
      {"just beyond it", 20.1f, 30.0f, true, true},
      {"far down the course", 200.0f, 30.0f, true, true},
      {"no far distance", 200.0f, 0.0f, true, false},
      {"no far mesh", 200.0f, 30.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A hundred of them side by side, 2 m above the ground like the camera, so the distance is
    // along the course alone.
    std::vector<MeshRenderer*> crowd;
    for (int i = 0; i < 100; ++i) {
      auto& r = MakeRenderer("Capsule", racer, {0.0f, 2.0f, c.z});
      // A distance without a far mesh must fall back to the renderer's own mesh rather than draw
      // nothing.
      r.farMesh = c.withFarMesh ? far : nullptr;
      r.farDistance = c.farDistance;
      crowd.push_back(&r);
    }
    DrawList list;
    list.Build(engine, *camera, 540.0f / 960.0f);
    ASSERT_EQ(list.opaque().size(), 1u) << "one call for the crowd";
    EXPECT_EQ(list.opaque()[0].mesh, c.drawnFar ? far : near);
    EXPECT_EQ(list.opaque()[0].models.size(), 100u);
    // The crowd is destroyed and a frame is run before the next case, because that case counts
    // exactly its own hundred models in a single batch.
    for (MeshRenderer* r : crowd) engine.Destroy(&r->gameObject());
    RunFrames(1);
  }
  // Near and far figures of one kind and look: two calls, whatever the size of the crowd.
  for (int i = 0; i < 60; ++i) {
    // The first 20 stand 10 m from the camera; the other 40 are at z = 70 to 109, so 80 to 119 m
    // away and well past the switch.
    auto& r = MakeRenderer("Capsule", racer, {0.0f, 2.0f, i < 20 ? 0.0f : 50.0f + static_cast<float>(i)});
    r.farMesh = far;
    r.farDistance = 30.0f;
  }
  DrawList list;
  list.Build(engine, *camera, 540.0f / 960.0f);
  ASSERT_EQ(list.opaque().size(), 2u);
  EXPECT_EQ(list.opaque()[0].mesh, near);
  EXPECT_EQ(list.opaque()[0].models.size(), 20u);
  EXPECT_EQ(list.opaque()[1].mesh, far);
  EXPECT_EQ(list.opaque()[1].models.size(), 40u);
}

TEST_F(RenderDrawListTest, ShadowCastersAreChosenByTheSunsViewNotTheCamerasAndShareACallPerMesh) {
  // The camera at (0, 2, -10) looks down +z. The sun shines straight down on a map over the box
  // x -5..5, z -20..5, so what stands behind the camera inside the box still casts.
  const ShadowBoxFit sun = FitShadowToBox({-5.0f, 0.0f, -20.0f}, {5.0f, 3.0f, 5.0f}, {0.0f, -1.0f, 0.0f});
  // A second map over another stretch gets its own casters.
  const ShadowBoxFit ahead = FitShadowToBox({-5.0f, 0.0f, 30.0f}, {5.0f, 3.0f, 50.0f}, {0.0f, -1.0f, 0.0f});
  // The place of a matrix in this array is the index passed to casters later: 0 for the near
  // stretch, 1 for the one ahead.
  const glm::mat4 views[] = {sun.viewProjection, ahead.viewProjection};
  auto red = Material::Create("Red");
  auto blue = Material::Create("Blue");
  auto glass = Material::Create("Glass", {1, 1, 1, 0.5f});
  auto ground = Material::Create("Ground");
  ground->castShadows = false;
  const auto stand_in = MeshLibrary::Of(engine).Get("Box");

  MakeRenderer("Capsule", red, {0, 0, 0}).gameObject().SetName("in both views");
  MakeRenderer("Capsule", blue, {2, 0, 0}).gameObject().SetName("another look, the same mesh");
  MakeRenderer("Capsule", red, {0, 0, -15}).gameObject().SetName("behind the camera");
  MakeRenderer("Capsule", red, {8, 0, 40}).gameObject().SetName("seen, but outside the first map");
  MakeRenderer("Capsule", glass, {0, 0, 1}).gameObject().SetName("see-through: casts nothing");
  MakeRenderer("Quad", ground, {0, 0, 2}).gameObject().SetName("the ground: casts nothing");
  MakeRenderer("Sphere", red, {-2, 0, 0}).shadowMesh = stand_in;
  MakeRenderer("Capsule", red, {0, 0, 40}).gameObject().SetName("in the second map only");

  DrawList list;
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  // The camera draws what it sees: not the racer behind it.
  size_t drawn = 0;
  // Summed over the batches, since the differing looks and meshes split the visible objects into
  // several.
  for (const auto& batch : list.opaque()) drawn += batch.models.size();
  EXPECT_EQ(drawn, 6u) << "all but the one behind the camera and the see-through one";

  ASSERT_EQ(list.casters(0).size(), 2u) << "the capsules, and the sphere's stand-in";
  EXPECT_EQ(list.casters(0)[0].mesh, MeshLibrary::Of(engine).Get("Capsule"));
  // Red and blue capsules share one entry here although they are separate batches for the camera:
  // casters are grouped by mesh, not by material.
  ASSERT_EQ(list.casters(0)[0].models.size(), 3u) << "both looks, and the one behind the camera";
  EXPECT_FLOAT_EQ(list.casters(0)[0].models[2][3].z, -15.0f);
  EXPECT_EQ(list.casters(0)[1].mesh, stand_in);
  EXPECT_EQ(list.casters(0)[1].models.size(), 1u);

  ASSERT_EQ(list.casters(1).size(), 1u);
  // The racer at x = 8, z = 40 lies within this map's z range but outside its x range of -5 to 5,
  // so only the one at x = 0 is left.
  EXPECT_EQ(list.casters(1)[0].models.size(), 1u);
  EXPECT_FLOAT_EQ(list.casters(1)[0].models[0][3].z, 40.0f);
  EXPECT_TRUE(list.casters(2).empty()) << "no third view";

  // The same list is built again without views, so casters kept from the call before would show up
  // here.
  list.Build(engine, *camera, 540.0f / 960.0f);
  EXPECT_TRUE(list.casters(0).empty()) << "without shadow views, no casters";
}

TEST_F(RenderDrawListTest, TheSmallStandInsOfACrowdCastInOneCallInWorldSpace) {
  const ShadowBoxFit sun = FitShadowToBox({-30.0f, 0.0f, -20.0f}, {30.0f, 3.0f, 30.0f}, {0.0f, -1.0f, 0.0f});
  const glm::mat4 views[] = {sun.viewProjection};
  auto look = Material::Create("Racer");
  // A racer's stand-in of 60 vertices or so, and boxes of 24: both at most 128, so joined.
  const auto standIn = std::make_shared<const Mesh>(MeshLibrary::Capsule(0.3f, 1.2f, 8, 2));
  ASSERT_LE(standIn->vertices().size(), 128u);
  for (int i = 0; i < 30; ++i)
    MakeRenderer("Sphere", look, {static_cast<float>(i) - 15.0f, 0, 5}).shadowMesh = standIn;
  for (int i = 0; i < 10; ++i) MakeRenderer("Box", look, {static_cast<float>(i), 0.5f, 10});
  MakeRenderer("Sphere", look, {0, 1, 0}).gameObject().SetName("a big caster keeps its own call");
  auto cloth = Material::Create("Cloth");
  // A double-sided caster cannot go into the joined mesh, which is drawn with culling on, so it
  // needs an entry of its own.
  cloth->doubleSided = true;
  MakeRenderer("Quad", cloth, {0, 1, 2}).gameObject().SetName("drawn from both sides: casts from both");

  DrawList list;
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  // Casters with a call of their own come first, in the order they were made, and the joined mesh
  // comes last.
  ASSERT_EQ(list.casters(0).size(), 3u);
  EXPECT_FALSE(list.casters(0)[0].dynamic);
  EXPECT_EQ(list.casters(0)[0].mesh, MeshLibrary::Of(engine).Get("Sphere"));
  EXPECT_EQ(list.casters(0)[0].models.size(), 1u);
  EXPECT_TRUE(list.casters(0)[0].culled);
  EXPECT_EQ(list.casters(0)[1].mesh, MeshLibrary::Of(engine).Get("Quad"));
  EXPECT_FALSE(list.casters(0)[1].culled);
  const DrawList::Casters& joined = list.casters(0)[2];
  ASSERT_TRUE(joined.dynamic);
  EXPECT_TRUE(joined.culled);
  const Mesh& box = *MeshLibrary::Of(engine).Get("Box");
  EXPECT_EQ(joined.mesh->vertices().size(), 30 * standIn->vertices().size() + 10 * box.vertices().size());
  EXPECT_EQ(joined.mesh->indices().size(), 30 * standIn->indices().size() + 10 * box.indices().size());
  // The first box's corners stand where the box does, and its triangles point at them.
  const size_t firstBox = 30 * standIn->vertices().size();
  EXPECT_EQ(joined.mesh->vertices()[firstBox].position, box.vertices()[0].position + glm::vec3(0, 0.5f, 10));
  EXPECT_EQ(joined.mesh->indices()[30 * standIn->indices().size()], firstBox + box.indices()[0]);
}

TEST_F(RenderDrawListTest, PropsOfAJoiningLookGoOutAsOneWorldMeshEachCulledOrCoarseOnItsOwn) {
  // The camera at (0, 2, -10) looks down +z; a prop beyond 30 m takes its far build.
  auto props = Material::Create("Props");
  props->joinMeshes = true;
  const auto sphere = MeshLibrary::Of(engine).Get("Sphere");
  const auto capsule = MeshLibrary::Of(engine).Get("Capsule");
  const auto box = MeshLibrary::Of(engine).Get("Box");
  struct Case {
    const char* what;
    const char* mesh;
    glm::vec3 at;
    std::shared_ptr<const Mesh> drawnWith;  // null: left out
  };
  // The last prop is about 70 m from the camera and takes the box; the two near ones are about 15
  // and 18 m away and keep their own meshes. At 15 m ahead the view reaches under 5 m aside, so
  // the prop at x = 30 is left out.
  const Case cases[] = {
      {"ahead, near", "Sphere", {0, 0, 5}, sphere},
      {"another kind ahead", "Capsule", {1, 0, 8}, capsule},
      {"behind the camera", "Sphere", {0, 0, -20}, nullptr},
      {"beside the view", "Capsule", {30, 0, 5}, nullptr},
      {"far down the course", "Sphere", {0, 0, 60}, box},
  };
  std::vector<MeshRenderer*> placed;
  for (const Case& c : cases) {
    auto& r = MakeRenderer(c.mesh, props, c.at);
    r.farMesh = box;
    r.farDistance = 30.0f;
    placed.push_back(&r);
  }
  MakeRenderer("Sphere", Material::Create("Racer"), {0, 0, 6}).gameObject().SetName("another look keeps its batch");

  DrawList list;
  list.Build(engine, *camera, 540.0f / 960.0f);
  ASSERT_EQ(list.opaque().size(), 2u);
  // The joined mesh follows the ordinary batch, although its props were made before the racer.
  const DrawList::Batch& joined = list.opaque()[1];
  EXPECT_EQ(joined.material, props);
  ASSERT_EQ(joined.models.size(), 1u);
  // The props' places are already in the vertices, so any other matrix would move them twice.
  EXPECT_EQ(joined.models[0], glm::mat4(1.0f)) << "built in world space";
  size_t vertices = 0, indices = 0;
  for (const Case& c : cases)
    if (c.drawnWith) {
      vertices += c.drawnWith->vertices().size();
      indices += c.drawnWith->indices().size();
    }
  EXPECT_EQ(joined.mesh->vertices().size(), vertices);
  EXPECT_EQ(joined.mesh->indices().size(), indices);
  EXPECT_EQ(joined.mesh->vertices()[0].position, sphere->vertices()[0].position + glm::vec3(0, 0, 5));
  // The joined vertices run sphere, capsule, box: the two culled props leave no gap, and the box
  // starts right after the other two.
  const size_t farBox = sphere->vertices().size() + capsule->vertices().size();
  EXPECT_EQ(joined.mesh->vertices()[farBox].position, box->vertices()[0].position + glm::vec3(0, 0, 60));
  // The capsule's indices follow the sphere's and are shifted by the sphere's vertex count.
  EXPECT_EQ(joined.mesh->indices()[sphere->indices().size()], sphere->vertices().size() + capsule->indices()[0]);

  list.Build(engine, *camera, 540.0f / 960.0f);
  EXPECT_EQ(list.opaque()[1].mesh, joined.mesh) << "nothing moved: the same mesh is drawn again";
  // Holding the shared pointer keeps the old mesh alive, so a new mesh cannot get the same address
  // and pass for the old one.
  const auto kept = list.opaque()[1].mesh;
  // One metre further on, the prop is still in view and still near, so the mesh must be rebuilt
  // with the same number of vertices.
  placed[1]->transform().SetPosition({1, 0, 9});
  list.Build(engine, *camera, 540.0f / 960.0f);
  EXPECT_NE(list.opaque()[1].mesh, kept) << "a prop moved";
  EXPECT_EQ(list.opaque()[1].mesh->vertices().size(), vertices);
}

TEST_F(RenderDrawListTest, WhatTheSharpMapHoldsWholeIsLeftOutOfTheCoarseOneAndItsDigestFollowsWhatMoves) {
  // The sun straight down: a sharp map over x -5..5, z -5..5 and a coarse one over the course.
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  // The sharp map is view 0 and the coarse one view 1; the coarse box contains the sharp one.
  const glm::mat4 views[] = {FitShadowToBox({-5.0f, 0.0f, -5.0f}, {5.0f, 3.0f, 5.0f}, down).viewProjection,
                             FitShadowToBox({-20.0f, 0.0f, -20.0f}, {20.0f, 3.0f, 60.0f}, down).viewProjection};
  auto look = Material::Create("Racer");
  struct Case {
    const char* what;
    glm::vec3 at;
    bool inSharp, inCoarse;
  };
  // The racer at x = 5 stands on the sharp map's edge, so part of its shadow is missing there and
  // the coarse map has to hold it as well.
  const Case cases[] = {
      {"wholly inside the sharp map", {0, 1, 0}, true, false},
      {"across its edge", {5, 1, 0}, true, true},
      {"down the course", {0, 1, 30}, false, true},
  };
  std::vector<MeshRenderer*> placed;
  for (const Case& c : cases) placed.push_back(&MakeRenderer("Capsule", look, c.at));
  DrawList list;
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  for (size_t view = 0; view < 2; ++view) {
    std::vector<float> xs, expected;
    // x plus z gives each racer its own number, 0, 5 and 30, so view 0 must list 0 and 5, and view
    // 1 must list 5 and 30.
    for (const auto& casters : list.casters(view))
      for (const glm::mat4& model : casters.models) xs.push_back(model[3].x + model[3].z);
    for (const Case& c : cases)
      if (view == 0 ? c.inSharp : c.inCoarse) expected.push_back(c.at.x + c.at.z);
    EXPECT_EQ(xs, expected) << "view " << view;
  }

  // The digests are kept as plain values, to be compared after each later Build on the same list.
  const uint64_t sharp = list.casterDigest(0), coarse = list.casterDigest(1);
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  EXPECT_EQ(list.casterDigest(0), sharp) << "nothing moved";
  EXPECT_EQ(list.casterDigest(1), coarse) << "nothing moved";
  // From x = 0 to x = 1 the racer stays wholly inside the sharp map, so the coarse map never held
  // it and its digest must not change.
  placed[0]->transform().SetPosition({1, 1, 0});
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  EXPECT_NE(list.casterDigest(0), sharp);
  EXPECT_EQ(list.casterDigest(1), coarse) << "what moved casts in the sharp map alone";
  // This racer casts in the coarse map alone, so its move from z = 30 to 31 must change that
  // digest.
  placed[2]->transform().SetPosition({0, 1, 31});
  list.Build(engine, *camera, 540.0f / 960.0f, views);
  EXPECT_NE(list.casterDigest(1), coarse);
  EXPECT_EQ(list.casterDigest(2), 0u) << "no third view";
}

}  // namespace
}  // namespace engine
