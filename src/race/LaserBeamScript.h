#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
struct Prefab;
}  // namespace engine

/// A laser gun at the doll: each shot draws a beam from the muzzle to a racer, with a flash at the
/// muzzle and an impact at the racer, for 300 ms.
class LaserBeamScript : public engine::MonoBehaviour {
public:
  /// Fires at a world point and returns at once; the shot clears itself away.
  void ShootToTranform(const glm::vec3& pos);

  std::vector<const engine::Prefab*> beamLineRendererPrefab;  ///< entry 0 is the beam, with a line renderer
  std::vector<const engine::Prefab*> beamStartPrefab;         ///< entry 0 is the muzzle flash
  std::vector<const engine::Prefab*> beamEndPrefab;           ///< entry 0 is the impact effect
  engine::Ref<engine::LineRenderer> line;                     ///< the newest beam's line
  float textureScrollSpeed = 8.0f;  ///< beam texture scroll per second of frame time, texture units
  float textureLengthScale = 3.0f;  ///< world length of one repetition of the beam texture, metres

  static constexpr double kBeamSeconds = 0.3;  ///< how long a shot shows, real seconds

private:
  engine::Routine IEShot(std::vector<engine::Ref<engine::GameObject>> copies);
  engine::GameObject* Copy(const std::vector<const engine::Prefab*>& templates);
};
