#pragma once

#include "src/state/SceneIndex.h"

namespace engine {
class Engine;
}

/// Registers the builders of every scene of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);
