#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture made at run time (a downloaded advert, the profile picture, a video frame): RGBA
/// bytes, rows top first. The renderer uploads it when it first sees it and again when version
/// changes.
class UITexture {
public:
  /// Pictures wider or taller than this are refused before decoding: a few bytes of header can
  /// declare a size that would take gigabytes to decode.
  static constexpr int kMaxSide = 8192;
  /// Nor more pixels than this in all (4096 x 4096, 64 MB of RGBA).
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  /// A texture of width x height pixels, opaque white.
  UITexture(int width = 2, int height = 2);

  /// Decodes PNG or JPEG bytes into this texture, taking the picture's size. Returns false and
  /// keeps the old pixels when the bytes are not a picture or declare an absurd size; reason (when
  /// given) then says why, for the caller's log line.
  bool LoadImage(const std::vector<uint8_t>& bytes, std::string* reason = nullptr);
  /// Takes a whole new picture of width x height pixels (RGBA, top row first) by swapping buffers:
  /// pixels gets the old bytes back, for the caller to fill again. Refused (false, nothing
  /// swapped) when the sizes do not match.
  bool SwapPixels(int width, int height, std::vector<uint8_t>& pixels);

  /// Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// width x height x 4 bytes, RGBA, the top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Grows by one each time the pixels change.
  uint64_t version() const { return version_; }

  /// Whether the GPU copy gets mipmaps. Pictures shown well below their size want them; a video
  /// frame, replaced many times a second and shown near its own size, does not.
  bool mipmaps = true;

private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
