#pragma once

#include "content/RacerClips.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Controller;

/// Poses a racer's model from the clip its animator plays: the model's height and the rig's lean,
/// turn, stretch and shift, eased from one clip into the next. The rig also turns to face the way
/// the racer moves. Sits on the model object, beside the animator and after its graph.
class RacerPoseDriver : public engine::Behaviour {
public:
  /// Finds the animator, the rig (the model's first child) and the racer's controller.
  void Awake() override;
  /// Applies the pose of this frame.
  void LateUpdate() override;

  float blendRate = 18.0f;  ///< how fast one clip's pose eases into the next, per second
  float turnRate = 10.0f;   ///< how fast the rig turns to face the movement, per second
  float faceSpeed = 0.75f;  ///< slowest horizontal speed the rig turns to follow, metres per second

private:
  void Face(float dt);

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Transform> rig_;
  engine::Ref<Controller> controller_;
  RacerClips::Pose shown_;
  float yaw_ = 0.0f;  // degrees, the rig's facing
};
