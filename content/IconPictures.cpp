#include "content/IconPictures.h"

#include <algorithm>
#include <cmath>

#include "content/PicturePainter.h"
#include "engine/render/TextureLibrary.h"

namespace {

using glm::vec2;
using picture_painter::Circle;
using picture_painter::Convex;
using picture_painter::RoundBox;
using picture_painter::Segment;
using picture_painter::Shape;

constexpr glm::u8vec4 kWhite{250, 250, 252, 255};
constexpr glm::u8vec4 kDark{20, 24, 40, 255};
constexpr float kPi = 3.14159265f;

// Eight teeth round a wheel with a hole.
std::vector<Shape> Gear() {
  auto gear = [](vec2 p) {
    float teeth = 1e9f;
    for (int i = 0; i < 4; ++i)
      teeth = std::min(teeth, RoundBox(picture_painter::Turn(p, kPi / 4.0f * static_cast<float>(i)), {0, 0},
                                       {0.15f, 0.84f}, 0.05f));
    return std::max(std::min(Circle(p, {0, 0}, 0.62f), teeth), -Circle(p, {0, 0}, 0.24f));
  };
  return {{gear, kWhite}};
}

// A cut stone: a light table on top, a darker crown round it, two shades of pavilion below.
std::vector<Shape> Gem() {
  const std::vector<vec2> stone{{-0.45f, 0.55f}, {-0.85f, 0.12f}, {0.0f, -0.8f}, {0.85f, 0.12f}, {0.45f, 0.55f}};
  const std::vector<vec2> left{{-0.85f, 0.12f}, {0.0f, -0.8f}, {0.0f, 0.12f}};
  const std::vector<vec2> table{{-0.22f, 0.55f}, {-0.32f, 0.12f}, {0.32f, 0.12f}, {0.22f, 0.55f}};
  return {{[stone](vec2 p) { return Convex(p, stone); }, {40, 170, 235, 255}},
          {[left](vec2 p) { return Convex(p, left); }, {20, 120, 205, 255}, false},
          {[table](vec2 p) { return Convex(p, table); }, {150, 235, 255, 255}, false},
          {[](vec2 p) { return Circle(p, {-0.5f, 0.3f}, 0.07f); }, kWhite, false}};
}

// A padlock: a grey shackle over a gold body with a keyhole.
std::vector<Shape> Lock() {
  return {{[](vec2 p) { return std::abs(RoundBox(p, {0.0f, 0.3f}, {0.38f, 0.5f}, 0.38f)) - 0.1f; },
           {200, 205, 215, 255}},
          {[](vec2 p) { return RoundBox(p, {0.0f, -0.3f}, {0.66f, 0.5f}, 0.12f); }, {250, 195, 40, 255}},
          {[](vec2 p) {
             return std::min(Circle(p, {0.0f, -0.2f}, 0.13f), RoundBox(p, {0.0f, -0.42f}, {0.05f, 0.17f}, 0.02f));
           },
           kDark, false}};
}

// A screen with a play mark: the button plays a video.
std::vector<Shape> Video() {
  const std::vector<vec2> play{{-0.22f, 0.34f}, {-0.22f, -0.34f}, {0.38f, 0.0f}};
  return {{[](vec2 p) { return RoundBox(p, {0, 0}, {0.88f, 0.64f}, 0.2f); }, kWhite},
          {[play](vec2 p) { return Convex(p, play); }, {130, 60, 210, 255}, false}};
}

// A round watch with a crown on top and one hand.
std::vector<Shape> Stopwatch() {
  return {{[](vec2 p) { return RoundBox(p, {0.0f, 0.76f}, {0.15f, 0.12f}, 0.04f); }, kWhite},
          {[](vec2 p) { return Circle(p, {0.0f, -0.1f}, 0.74f); }, kWhite},
          {[](vec2 p) { return std::abs(Circle(p, {0.0f, -0.1f}, 0.6f)) - 0.03f; }, {150, 160, 180, 255}, false},
          {[](vec2 p) { return Segment(p, {0.0f, -0.1f}, {0.22f, 0.3f}, 0.07f); }, kDark, false},
          {[](vec2 p) { return Circle(p, {0.0f, -0.1f}, 0.1f); }, kDark, false}};
}

std::vector<Shape> Check() {
  return {{[](vec2 p) {
             return std::min(Segment(p, {-0.6f, 0.0f}, {-0.18f, -0.45f}, 0.14f),
                             Segment(p, {-0.18f, -0.45f}, {0.65f, 0.5f}, 0.14f));
           },
           kWhite}};
}

// A yellow triangle with a dark exclamation mark.
std::vector<Shape> Warning() {
  const std::vector<vec2> triangle{{0.0f, 0.82f}, {-0.9f, -0.72f}, {0.9f, -0.72f}};
  return {{[triangle](vec2 p) { return Convex(p, triangle) - 0.06f; }, {255, 205, 30, 255}},
          {[](vec2 p) { return Segment(p, {0.0f, 0.38f}, {0.0f, -0.18f}, 0.09f); }, kDark, false},
          {[](vec2 p) { return Circle(p, {0.0f, -0.44f}, 0.1f); }, kDark, false}};
}

// A finger pointing down onto a spot, with the rings of a press round its tip.
std::vector<Shape> Finger() {
  return {{[](vec2 p) { return std::abs(Circle(p, {0.0f, -0.62f}, 0.3f)) - 0.05f; }, {255, 205, 30, 255}},
          {[](vec2 p) { return RoundBox(p, {0.1f, 0.45f}, {0.42f, 0.4f}, 0.18f); }, {255, 224, 196, 255}},
          {[](vec2 p) { return Segment(p, {-0.14f, 0.3f}, {-0.14f, -0.56f}, 0.14f); }, {255, 224, 196, 255}},
          {[](vec2 p) { return Segment(p, {0.4f, 0.3f}, {0.52f, 0.0f}, 0.12f); }, {255, 224, 196, 255}}};
}

}  // namespace

// Each is painted the first time a screen shows it.
void IconPictures::Register(engine::Engine& engine) {
  auto& library = engine::TextureLibrary::Of(engine);
  const struct {
    const char* name;
    std::vector<Shape> (*shapes)();
  } icons[] = {{kGear, Gear}, {kGem, Gem}, {kLock, Lock}, {kVideo, Video}, {kStopwatch, Stopwatch}, {kCheck, Check},
               {kWarning, Warning}, {kFinger, Finger}};
  for (const auto& icon : icons)
    if (!library.Has(icon.name))
      library.RegisterPainter(icon.name,
                              [shapes = icon.shapes] { return picture_painter::Paint(kSize, kSize, shapes()); });
}
