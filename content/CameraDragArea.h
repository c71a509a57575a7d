#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

/// A stretch of the screen that takes pointer presses and drags but draws nothing: the race lays
/// one under its panels for the fingers that turn the view, without covering the scene.
class CameraDragArea final : public engine::Graphic {
public:
  void PopulateMesh(std::vector<engine::UIDrawItem>& out) override;
};
