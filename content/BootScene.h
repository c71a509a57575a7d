#pragma once

namespace engine {
class Engine;
}

/// Builds scene 0: one persistent object holding the game's services in start-up order.
void BuildBootScene(engine::Engine& engine);
