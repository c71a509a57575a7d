/*
 * Draws a shot from copies of three templates: a line stretched from this object to the target,
 * and an effect at each end turned to face the other. ShootToTranform starts a routine that
 * destroys the copies, so shots can overlap, each clearing its own. A missing template leaves out
 * just its own part.
 */
#include "src/race/LaserBeamScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

engine::GameObject* LaserBeamScript::Copy(const std::vector<const engine::Prefab*>& templates) {
  if (templates.empty() || !templates[0]) return nullptr;
  return &GetEngine().Instantiate(*templates[0], glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void LaserBeamScript::ShootToTranform(const glm::vec3& pos) {
  engine::GameObject* start = Copy(beamStartPrefab);
  engine::GameObject* end = Copy(beamEndPrefab);
  engine::GameObject* beam = Copy(beamLineRendererPrefab);
  const glm::vec3 from = transform().position();
  line = beam ? beam->GetComponent<engine::LineRenderer>() : nullptr;
  if (auto* l = line.Get()) {
    l->SetPositions({from, pos});
    if (l->sharedMaterial) {
      const float d = glm::distance(from, pos);
      // Repeats the texture by length so it is not stretched: 6 units at a textureLengthScale of 3
      // give two repetitions.
      l->sharedMaterial->mainTextureScale = {d / textureLengthScale, 1.0f};
      // The offset is changed on the shared material, so it builds up from shot to shot: a frame
      // of 0.02 s at speed 8 moves it by 0.16.
      l->sharedMaterial->mainTextureOffset -=
          glm::vec2(static_cast<float>(Time().deltaTime) * textureScrollSpeed, 0.0f);
    }
  }
  if (start) start->transform().SetPosition(from);
  if (end) end->transform().SetPosition(pos);
  // Two points that coincide give no direction to look along, so the turn is skipped for them.
  if (start && end && glm::distance(from, pos) > 1e-4f) {
    start->transform().LookAt(pos);
    end->transform().LookAt(from);
  }
  StartCoroutine(IEShot({start, end, beam}));
}

engine::Routine LaserBeamScript::IEShot(std::vector<engine::Ref<engine::GameObject>> copies) {
  // Real seconds keep the beam's duration the same while the game runs in slow motion.
  co_await engine::WaitRealSeconds{kBeamSeconds};
  for (auto& copy : copies)
    if (auto* object = copy.Get()) GetEngine().Destroy(object);
}
