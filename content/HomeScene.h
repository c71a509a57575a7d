#pragma once

namespace engine {
class Engine;
}

/// Builds scene 1, the home screen: the character showcase (the fourteen models on a pedestal, a
/// camera and a light), and a canvas with the main layer (level, experience bar, gems, settings,
/// characters and play buttons, the offer badge) and the character panel (browse, buy, try for
/// free, close), all wired to one HomeController.
void BuildHomeScene(engine::Engine& engine);
