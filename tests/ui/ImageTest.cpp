/*
 * Checks the geometry, texture coordinates, colours and texture choice that an image puts into its
 * draw items, and how a texture loads encoded pictures. Most tests make a 200 x 100 image, set its
 * public fields and only then call PopulateMesh, directly or through a helper that gathers the
 * quads. Expected positions are in the image's local space, with the pivot at the origin and y
 * pointing up, while the texture's v runs downwards. The last test needs no image and works on a
 * texture alone.
 */
#include <cmath>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/UITexture.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class ImageTest : public UIFixture {
protected:
  // A 200 x 100 image whose local space runs x -100..100, y -50..50.
  Image& MakeImage() {
    auto& rt = MakeBox(canvas.transform(), "img", {540, 960}, {200, 100});
    return rt.gameObject().AddComponent<Image>();
  }
  // Joins the quads of the draw items into one list, so a test need not care how the image splits
  // its mesh into items.
  static std::vector<UIQuad> Quads(Image& image) {
    std::vector<UIDrawItem> items;
    image.PopulateMesh(items);
    std::vector<UIQuad> quads;
    for (const auto& item : items) quads.insert(quads.end(), item.quads.begin(), item.quads.end());
    return quads;
  }
  // Uses the shoelace sum: each edge adds a cross product, and half the total is the area. A full
  // 200 x 100 quad sums to 40000 and gives 20000. The sign is dropped only at the end, so quads
  // wound in opposite directions would cancel, and overlapping ones would count twice.
  static float Area(const std::vector<UIQuad>& quads) {
    float area = 0.0f;
    for (const auto& q : quads)
      for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.v[i].position, b = q.v[(i + 1) % 4].position;
        area += a.x * b.y - b.x * a.y;
      }
    return std::abs(area) * 0.5f;
  }

  Canvas& canvas = MakeCanvas();
};

TEST_F(ImageTest, BarFillsClipTheQuadAndItsTextureFromTheOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    glm::vec2 min, max, uvMin, uvMax;  // uvMin: the top-left texel corner
  };
  // With an amount of 0.25 a horizontal fill keeps 200 * 0.25 = 50 units. From the right that is x
  // 50..100, showing u 0.75..1, so the picture is cut off and not squeezed. From the bottom, 25
  // units remain, showing v 0.75..1.
  const Case cases[] = {
      {FillMethod::Horizontal, kOriginLeft, {-100, -50}, {-50, 50}, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, kOriginRight, {50, -50}, {100, 50}, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, kOriginBottom, {-100, -50}, {100, -25}, {0, 0.75f}, {1, 1}},
      {FillMethod::Vertical, kOriginTop, {-100, 25}, {100, 50}, {0, 0}, {1, 0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    Image& image = MakeImage();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = 0.25f;
    const auto quads = Quads(image);
    ASSERT_EQ(quads.size(), 1u);
    const UIQuad& q = quads[0];
    EXPECT_EQ(q.v[0].position, c.min);
    EXPECT_EQ(q.v[2].position, c.max);
    EXPECT_EQ(q.v[1].uv, c.uvMin);  // top left
    EXPECT_EQ(q.v[3].uv, c.uvMax);  // bottom right
  }
}

TEST_F(ImageTest, RadialFillCoversItsShareOfThePicture) {
  // The amounts are whole eighths because there the share is exact. Lines from the centre to the
  // corners and side midpoints cut the rectangle into eight triangles of 2500 units each, so 0.625
  // covers five of them, 12500 of 20000.
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << origin << " " << clockwise << " " << amount);
        Image& image = MakeImage();
        image.type = ImageType::Filled;
        image.fillMethod = FillMethod::Radial360;
        image.fillOrigin = origin;
        image.fillClockwise = clockwise;
        image.fillAmount = amount;
        EXPECT_NEAR(Area(Quads(image)), 200 * 100 * amount, 1.0f);
      }
}

TEST_F(ImageTest, RadialFillStartsAtTheOriginAndSweepsClockwise) {
  Image& image = MakeImage();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = kOrigin360Top;
  image.fillAmount = 0.25f;
  const auto quads = Quads(image);
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads)
    for (const auto& v : q.v) {
      EXPECT_GE(v.position.x, -1e-3f);  // the top-right quarter only
      EXPECT_GE(v.position.y, -1e-3f);
      EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f);
      EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-5f);
    }
  // 0.3 lies between two eighths, 0.25 and 0.375, so the area must fall between 5000 and 7500. It
  // need not be exactly 6000, as equal steps of the sweep do not cover equal areas inside an
  // octant.
  image.fillAmount = 0.3f;  // between the octants the area grows between their shares
  const float area = Area(Quads(image));
  EXPECT_GT(area, 200 * 100 * 0.25f);
  EXPECT_LT(area, 200 * 100 * 0.375f);
}

TEST_F(ImageTest, EmptyFillsDrawNothingAndSimpleImagesIgnoreTheAmount) {
  Image& image = MakeImage();
  image.fillAmount = 0.0f;
  EXPECT_EQ(Quads(image).size(), 1u);  // Simple
  image.type = ImageType::Filled;
  EXPECT_TRUE(Quads(image).empty());
  // Amounts outside 0..1 act like the nearest end: -3 draws nothing, and 7 draws the whole 20000
  // units.
  image.fillAmount = -3.0f;
  EXPECT_TRUE(Quads(image).empty());
  image.fillAmount = 7.0f;
  EXPECT_NEAR(Area(Quads(image)), 200 * 100, 1e-3f);
}

TEST_F(ImageTest, TheDrawItemCarriesTextureMaterialAndTintedColour) {
  Image& image = MakeImage();
  image.sprite = "gem_icon";
  image.material = kUIGreyMaterial;
  image.color = {1, 0.5f, 0.5f, 1};
  // A fade of zero seconds takes effect at once, so the next mesh already has it. The tint
  // multiplies the image's colour channel by channel: red 1 * 0.5, green and blue 0.5 * 1.
  image.CrossFadeColor({0.5f, 1, 1, 1}, 0.0);
  std::vector<UIDrawItem> items;
  image.PopulateMesh(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].texture.kind, UITextureKind::Sprite);
  EXPECT_EQ(items[0].texture.name, "gem_icon");
  EXPECT_EQ(items[0].material, kUIGreyMaterial);
  EXPECT_EQ(items[0].quads[0].v[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));

  // The sprite name is still set here, so this also shows that a texture takes precedence over it.
  image.texture = std::make_shared<UITexture>(4, 4);
  items.clear();
  image.PopulateMesh(items);
  EXPECT_EQ(items[0].texture.kind, UITextureKind::Texture);
  EXPECT_EQ(items[0].texture.texture, image.texture);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideAroundThePivot) {
  Image& image = MakeImage();  // 200 x 100
  image.preserveAspect = true;
  image.texture = std::make_shared<UITexture>(50, 100);  // tall picture
  // The 50 x 100 picture already has the full height of 100, so it keeps its size and stays 50
  // wide, 25 to either side of the pivot.
  auto quads = Quads(image);
  EXPECT_EQ(quads[0].v[0].position, glm::vec2(-25, -50));
  EXPECT_EQ(quads[0].v[2].position, glm::vec2(25, 50));
  // The texture has to go first, so that the proportions come from spriteSize. 400 x 100 is halved
  // to fit the width of 200, which leaves a height of 50.
  image.texture.reset();
  image.spriteSize = {400, 100};  // wide picture
  quads = Quads(image);
  EXPECT_EQ(quads[0].v[0].position, glm::vec2(-100, -25));
  EXPECT_EQ(quads[0].v[2].position, glm::vec2(100, 25));
}

TEST_F(ImageTest, ATextureDecodesPicturesAndKeepsItsPixelsOnBadBytes) {
  UITexture texture;
  EXPECT_EQ(texture.width(), 2);
  // The version tells whether the pixels were replaced: failed loads must leave it alone, and a
  // successful one must raise it.
  const auto before = texture.version();
  EXPECT_FALSE(texture.LoadImage({1, 2, 3, 4, 5}));
  EXPECT_FALSE(texture.LoadImage({}));
  EXPECT_EQ(texture.version(), before);
  // A 1 x 1 red PNG.
  const std::vector<uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                    0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                    0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
                                    0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
                                    0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00,
                                    0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  ASSERT_TRUE(texture.LoadImage(png));
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.height(), 1);
  // Pixels are held as four bytes each, in the order red, green, blue, alpha.
  EXPECT_EQ(texture.pixels(), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_GT(texture.version(), before);
}

}  // namespace
}  // namespace engine
