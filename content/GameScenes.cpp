#include "content/GameScenes.h"

#include "engine/core/Engine.h"

void RegisterGameScenes(engine::Engine& engine) {
  // The boot scene will hold the persistent services; the others fill in as they are built.
  engine.RegisterScene(static_cast<int>(SceneIndex::Boot), "Boot", [](engine::Engine& e) {
    e.CreateGameObject("Boot");
  });
  engine.RegisterScene(static_cast<int>(SceneIndex::Home), "Home", nullptr);
  engine.RegisterScene(static_cast<int>(SceneIndex::Race), "Race", nullptr);
  engine.RegisterScene(static_cast<int>(SceneIndex::Candy), "Candy", nullptr);
}
