#pragma once

#include <vector>

#include "engine/core/Engine.h"

/// The four candy templates, "Candy/Circle", "Candy/Triangle", "Candy/Star" and "Candy/Heart", in
/// RandomCandy order. Each is a candy disc with its shape in the middle, built to be placed at the
/// world origin (its needle path is in world points):
///  - "Disc" and "Shape": the two breakable pieces; a crack before the first break point breaks
///    the disc, after it the shape itself;
///  - "NailHolder/Nail": the needle (tag "Nail", a small collider) on a path round the shape,
///    with the animator states "Normal", "Shake0", "Shake1", "Die";
///  - "BreakPoint_i": trigger volumes along the path, numbered from 0, the last at the path's end;
///  - "Piece_i": the outer piece that break point i pops off;
///  - "LastPoint", "Lid" and "Crack" (the crack effect).
class CandyTemplates {
public:
  /// Registers the four templates (again, if they are already there); returns them by shape.
  static std::vector<const engine::Prefab*> Register(engine::Engine& engine);

  static constexpr int kBreakPoints = 8;       ///< break points (and outer pieces) per candy
  static constexpr float kPathSeconds = 8.0f;  ///< the needle's time round the whole path, seconds
  static constexpr int kPathSamples = 48;      ///< points of the needle path
  static constexpr float kTopY = 0.06f;        ///< height of the candy's top face, metres
};
