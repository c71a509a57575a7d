/*
 * Swaps material and tint on all images below the object, remembering each image's own tint until
 * UndoGray.
 */
#include "src/home/GrayAllImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void GrayAllImage::DoGray() {
  // Greying twice would record the grey tints as the images' own and lose the real colours.
  if (Status == kGray) return;
  SetMaterial(matGray);
  ownTints_.clear();
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>()) {
    ownTints_.emplace_back(image, image->color);
    image->color = {kGreyTint, kGreyTint, kGreyTint, image->color.a};
  }
  Status = kGray;
}

void GrayAllImage::UndoGray() {
  SetMaterial("");
  for (auto& [image, tint] : ownTints_)
    if (auto* own = image.Get()) own->color = tint;
  ownTints_.clear();
  Status = kNormal;
}

void GrayAllImage::SetMaterial(const std::string& material) {
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>()) image->material = material;
}
