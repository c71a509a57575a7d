#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Oxwelle::Tools {

/// Fills the scene's object pool when the scene starts: five player bullets and one of each
/// dash, splash and item effect, so the first use of each costs nothing.
class PreloadSpawnTemplates : public engine::MonoBehaviour {
public:
  void Start() override;

  /// Preloads numberPreload copies of every template at the resource path, through the scene's pool.
  void PreloadResource(const std::string& pathFolder, int numberPreload);
};

}  // namespace Oxwelle::Tools
