#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Log;

/// An RGBA picture with 8 bits per channel, rows stored top row first (as image files keep
/// them). Built-in textures are generated here by name, so they exist without any file.
class TextureImage {
public:
  TextureImage() = default;
  /// A picture of one colour.
  TextureImage(int width, int height, const glm::u8vec4& fill = glm::u8vec4(255));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  /// width x height x 4 bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  /// One pixel; x from the left, y from the top. Outside the picture: transparent black.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, const glm::u8vec4& rgba);
  /// Turns the picture upside down (GL reads and uploads rows bottom first).
  void FlipVertically();
  /// The next smaller level of detail, as a GL driver makes it: each side halved (at least one
  /// pixel), each pixel the linear blend of the picture at its centre, edges clamped. Made here,
  /// the driver has no shader to compile for it.
  TextureImage HalfSize() const;

  /// A built-in texture: "White", "Checker" (8 x 8 squares), "Stripes" (bands across u), "Laser"
  /// (a bright core across v with bands along u, so a scrolling beam shows movement) and
  /// "Particle" (a soft round spot). nullopt for any other name.
  static std::optional<TextureImage> Procedural(const std::string& name);
  /// Reads a PNG (or any picture stb_image reads); a missing or damaged file is logged as a
  /// warning and gives nullopt.
  static std::optional<TextureImage> Load(const std::filesystem::path& path, Log& log);
  /// Writes a PNG; a failure is logged as a warning and gives false.
  bool SavePng(const std::filesystem::path& path, Log& log) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
