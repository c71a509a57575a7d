#include "src/home/GrayAllImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void GrayAllImage::DoGray() {
  if (Status == kGray) return;
  SetMaterial(matGray);
  Status = kGray;
}

void GrayAllImage::UndoGray() {
  SetMaterial("");
  Status = kNormal;
}

void GrayAllImage::SetMaterial(const std::string& material) {
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>()) image->material = material;
}
