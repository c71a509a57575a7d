#pragma once

class GameplayController;

namespace engine {
class Engine;
class Transform;
}  // namespace engine

/// The giant doll at the end of the course, the race's centrepiece: a girl in a pinafore dress
/// (the dress takes the race's green and red looks), with a round face, big eyes, rosy cheeks,
/// a dark bob with two bunches, arms at her sides, white socks and black shoes. Her head is the
/// race's DollHead, facing +z at rest, so at green the racers see her hair and at red her face.
class DollModel {
public:
  DollModel() = delete;

  /// How much larger than her model she stands on the course: a giant of some 33 m, so that
  /// from the start line, 300 m off, she is a tenth of the screen's height and her pose reads.
  static constexpr float kScale = 2.75f;
  /// Height of the doll from her soles to the top of her head, metres.
  static constexpr float kHeight = 12.1f * kScale;
  /// Height of the head's turning point above her soles, metres.
  static constexpr float kHeadHeight = 10.4f * kScale;

  /// Builds the doll under root, her soles at local height `feet`; sets the race's Boss, Green,
  /// Red and DollHead.
  static void Build(engine::Engine& engine, engine::Transform& root, float feet, GameplayController& race);
};
