#pragma once

namespace engine {
class Engine;
}

/// Build indices of the game's scenes.
enum class SceneIndex { Boot = 0, Home = 1, Race = 2, Candy = 3 };

/// Registers the builders of every scene of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);
