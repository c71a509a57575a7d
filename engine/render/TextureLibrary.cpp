#include "engine/render/TextureLibrary.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

TextureLibrary& TextureLibrary::Of(Engine& engine) {
  if (auto* library = engine.GetSystem<TextureLibrary>()) return *library;
  return engine.AddSystem<TextureLibrary>();
}

bool TextureLibrary::Register(const std::string& name, TextureImage image) {
  if (name.empty() || image.empty()) return false;
  images_[name] = std::move(image);
  ++version_;
  return true;
}

const TextureImage* TextureLibrary::Find(const std::string& name) const {
  const auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace engine
