/*
 * Hands the engine the racer templates, then one builder function for each scene, keyed by its
 * SceneIndex value.
 */
#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "content/CandyScene.h"
#include "content/HomeScene.h"
#include "content/RaceScene.h"
#include "content/RacerTemplates.h"
#include "engine/core/Engine.h"

void RegisterGameScenes(engine::Engine& engine) {
  RegisterRacerTemplates(engine);
  // The builder is passed as a function, not called here.
  engine.RegisterScene(static_cast<int>(SceneIndex::Boot), "Boot", BuildBootScene);
  engine.RegisterScene(static_cast<int>(SceneIndex::Home), "Home", BuildHomeScene);
  engine.RegisterScene(static_cast<int>(SceneIndex::Race), "Race", BuildRaceScene);
  engine.RegisterScene(static_cast<int>(SceneIndex::Candy), "Candy", BuildCandyScene);
}
