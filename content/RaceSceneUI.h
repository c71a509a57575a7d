#pragma once

namespace engine {
class Engine;
}
class GameplayController;

/// The race's interface on a canvas: the live board, the panels Continue, Win, Gameover and
/// Ranking with their buttons and labels, bound to the race controller.
void BuildRaceUI(engine::Engine& engine, GameplayController& race);
