#pragma once

namespace engine {
class Engine;
}

/// The race course's pictures, painted by code into the engine's texture library (no picture
/// file): the sand with its grain, the trodden sand with footprints behind the start line, the
/// painted walls with their trim and the start line. The same on every run: they are
/// painted from fixed hashes, never from the game's random source.
class CourseTextures {
public:
  CourseTextures() = delete;

  static constexpr const char* kSand = "Course/Sand";
  static constexpr const char* kFootprints = "Course/Footprints";  ///< prints on clear ground
  static constexpr const char* kWall = "Course/Wall";
  static constexpr const char* kStartLine = "Course/StartLine";

  /// Puts every picture into the engine's texture library (once per engine).
  static void Register(engine::Engine& engine);
};
