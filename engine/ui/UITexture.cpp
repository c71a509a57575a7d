#include "engine/ui/UITexture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <limits>

namespace engine {

UITexture::UITexture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

bool UITexture::LoadImage(const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return false;
  width_ = w;
  height_ = h;
  pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  ++version_;
  return true;
}

}  // namespace engine
