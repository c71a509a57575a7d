/*
 * Describes the wheel's face and pointer as lists of coloured shapes, each a function that is
 * negative inside and positive outside. Register stores painters that turn the lists into pictures
 * later.
 */
#include "content/WheelPicture.h"

#include <algorithm>
#include <cmath>

#include "content/PicturePainter.h"
#include "engine/render/TextureLibrary.h"

namespace {

using glm::vec2;
using picture_painter::Circle;
using picture_painter::Shape;

constexpr glm::u8vec4 kWhite{250, 250, 252, 255};
constexpr glm::u8vec4 kRim{20, 24, 40, 255};

vec2 Direction(float radians) { return {std::cos(radians), std::sin(radians)}; }

// The part of the disc between two rays round the given middle direction.
float Wedge(vec2 p, float middle, float half) {
  // Turning the point back lets the wedge lie round the +x axis. Each dot product measures how far
  // the point is outside one ray, and the larger one decides. At half = 30 degrees, (0.5, 0) gives
  // -0.25, which is inside. This holds for half angles up to 90 degrees, so for two wedges or
  // more.
  const vec2 q = picture_painter::Turn(p, -middle);
  const float sideways = std::max(glm::dot(q, vec2(-std::sin(half), std::cos(half))),
                                  glm::dot(q, vec2(-std::sin(half), -std::cos(half))));
  return std::max(Circle(p, {0, 0}, WheelPicture::kWedgeRadius), sideways);
}

std::vector<Shape> Face(const std::vector<WheelPicture::Wedge>& wedges) {
  std::vector<Shape> shapes{{[](vec2 p) { return Circle(p, {0, 0}, 0.99f); }, kRim, false}};
  // Six wedges give 30 degrees each side of the middle; the floor of 1 avoids dividing by zero for
  // an empty list.
  const float half = glm::radians(180.0f) / static_cast<float>(std::max<size_t>(wedges.size(), 1));
  for (const auto& wedge : wedges) {
    const float middle = glm::radians(wedge.centreDegrees);
    shapes.push_back({[middle, half](vec2 p) { return Wedge(p, middle, half); }, wedge.colour, false});
  }
  // The lines come after all wedges, so no neighbour covers half of one. Each wedge adds just one
  // edge.
  for (const auto& wedge : wedges) {
    const vec2 edge = Direction(glm::radians(wedge.centreDegrees) + half) * WheelPicture::kWedgeRadius;
    shapes.push_back({[edge](vec2 p) { return picture_painter::Segment(p, {0, 0}, edge, 0.012f); }, kWhite, false});
  }
  shapes.push_back({[](vec2 p) { return Circle(p, {0, 0}, 0.13f); }, kWhite, false});
  shapes.push_back({[](vec2 p) { return Circle(p, {0, 0}, 0.05f); }, kRim, false});
  return shapes;
}

std::vector<Shape> Pointer() {
  const std::vector<vec2> tip{{-0.6f, 0.8f}, {0.0f, -0.9f}, {0.6f, 0.8f}};
  return {{[tip](vec2 p) { return picture_painter::Convex(p, tip); }, {215, 30, 40, 255}}};
}

}  // namespace

void WheelPicture::Register(engine::Engine& engine, const std::vector<Wedge>& wedges) {
  auto& library = engine::TextureLibrary::Of(engine);
  // The face stands for both pictures, so a second call with other wedges changes nothing. The
  // painter below copies the wedges because it runs after this call has returned.
  if (library.Has(kFace)) return;
  // Painted when the wheel first opens: the home screen starts without it.
  library.RegisterPainter(kFace, [wedges] { return picture_painter::Paint(kSize, kSize, Face(wedges)); });
  library.RegisterPainter(kPointer, [] { return picture_painter::Paint(96, 96, Pointer(), 0.1f, kWhite); });
}
