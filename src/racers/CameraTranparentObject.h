#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

/// Keeps the player's racer in view: every obstacle standing between the camera and the racer
/// stops being drawn, and is drawn again as soon as it leaves the line of sight.
class CameraTranparentObject : public engine::MonoBehaviour {
public:
  void Update() override;

  engine::Ref<engine::Transform> Character;  ///< the racer to keep visible
  engine::Ref<engine::Transform> cCamera;    ///< the camera
  /// Renderers between the camera and the racer this frame.
  std::vector<engine::Ref<engine::MeshRenderer>> CurrentInWay;
  /// Renderers hidden here and not yet shown again.
  std::vector<engine::Ref<engine::MeshRenderer>> AlreadyTransperant;

private:
  void CollectInWay(const glm::vec3& from, const glm::vec3& to);
  void HideInWay();
  void ShowCleared();
};
