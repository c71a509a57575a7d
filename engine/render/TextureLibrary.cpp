/*
 * Keeps named pictures in two maps, finished ones and painters still to run; registering a name in
 * one erases it from the other. Find moves a name across by running its painter, and only
 * registration raises the version.
 */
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
  painters_.erase(name);
  images_[name] = std::move(image);
  ++version_;
  return true;
}

bool TextureLibrary::RegisterPainter(const std::string& name, std::function<TextureImage()> paint) {
  if (name.empty() || !paint) return false;
  images_.erase(name);
  painters_[name] = std::move(paint);
  ++version_;
  return true;
}

bool TextureLibrary::Has(const std::string& name) const { return images_.count(name) || painters_.count(name); }

const TextureImage* TextureLibrary::Find(const std::string& name) const {
  if (const auto painter = painters_.find(name); painter != painters_.end()) {
    TextureImage image = painter->second();
    // The painter is dropped even when its picture is empty, so later calls return nullptr without
    // painting again.
    painters_.erase(painter);
    if (image.empty()) return nullptr;
    images_[name] = std::move(image);
  }
  const auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace engine
