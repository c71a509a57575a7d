/*
 * Holds a CPU-side RGBA picture and replaces it as a whole, either by decoding PNG or JPEG bytes
 * or by swapping in a ready buffer. Both paths check everything first and touch the size, the
 * pixels and the version last, so a refused call leaves the old picture as it was.
 */
#include "engine/ui/UITexture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace engine {

namespace {
// The size a PNG's header declares: the signature, then the IHDR chunk with width and height.
bool PngHeaderSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  static constexpr uint8_t kStart[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // The 16 fixed bytes plus 8 for width and height must be there, so the reads below stay inside
  // the buffer.
  if (bytes.size() < sizeof(kStart) + 8 || !std::equal(std::begin(kStart), std::end(kStart), bytes.begin()))
    return false;
  auto word = [&bytes](size_t at) {
    const uint32_t v = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
                       uint32_t{bytes[at + 3]};
    // PNG sizes are unsigned 32-bit; clamping turns 0xFFFFFFFF into the largest int instead of -1,
    // so the caller reports it as too large.
    return static_cast<int>(std::min<uint32_t>(v, static_cast<uint32_t>(std::numeric_limits<int>::max())));
  };
  width = word(sizeof(kStart));
  height = word(sizeof(kStart) + 4);
  return true;
}
}  // namespace

UITexture::UITexture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

bool UITexture::LoadImage(const std::vector<uint8_t>& bytes, std::string* reason) {
  auto refuse = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  if (bytes.empty()) return refuse("no bytes");
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return refuse("too many bytes");
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header alone first: the declared size decides whether decoding is worth trying.
  // stb refuses a PNG header past its own limits without saying why; read that size ourselves.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) && !PngHeaderSize(bytes, w, h))
    return refuse("not a PNG or JPEG picture");
  // The product is taken as long long so it cannot overflow. 8192 x 2048 is exactly kMaxPixels and
  // passes; 8192 x 2049 does not.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels)
    return refuse("declared size " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
  // The last argument forces four channels, so the copy below can count on 4 bytes a pixel
  // whatever the file holds.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    return refuse(std::string("damaged picture (") + (why ? why : "unknown error") + ")");
  }
  width_ = w;
  height_ = h;
  pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  ++version_;
  return true;
}

bool UITexture::SwapPixels(int width, int height, std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  width_ = width;
  height_ = height;
  pixels_.swap(pixels);
  ++version_;
  return true;
}

}  // namespace engine
