#pragma once

#include "engine/core/Engine.h"

/// Builds the candy minigame scene: camera and light over the candy, the screen with its play
/// button, touch area, countdown box, needle and crack pictures, and the win and lose panels.
/// The screen places the candy shape of the last race when it starts.
void BuildCandyScene(engine::Engine& engine);
