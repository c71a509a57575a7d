#pragma once

namespace engine {
class Engine;
}

/// Builds the race scene (scene 2): the course along +z with its barrier, finish line and doll,
/// the red and green lights, two laser guns, camera drones, the camera, the player's racer and 39
/// computer racers behind the barrier, the obstacle templates, the sounds and the race's panels.
void BuildRaceScene(engine::Engine& engine);
/// The same scene with `racers` racers in all (at least one): the player and the rest computer racers.
void BuildRaceSceneWithRacers(engine::Engine& engine, int racers);

/// Racers of the race scene: the player and 39 computer racers.
constexpr int kRaceSceneRacers = 40;
