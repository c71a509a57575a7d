/*
 * Start passes each resource path and its copy count on to the scene's SmartPool.
 */
#include "src/tools/PreloadSpawnTemplates.h"

#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void PreloadSpawnTemplates::Start() {
  PreloadResource("Bullets/Player/Bullet_Ashe", 5);
  PreloadResource("Effect/DashEnd", 1);
  PreloadResource("Effect/DashStart", 1);
  PreloadResource("Effect/DropInWater", 1);
  PreloadResource("Effect/IngameItem", 1);
}

void PreloadSpawnTemplates::PreloadResource(const std::string& pathFolder, int numberPreload) {
  // Passing the engine makes the lookup find or create the pool when none is registered yet.
  SmartPool::Instance(GetEngine())->PreloadResource(pathFolder, numberPreload);
}

}  // namespace Oxwelle::Tools
