#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Engine;
class Transform;

// Factories of the engine's tweens. Each starts a tween from the target's value at the moment the
// tween begins (after its delay) to the given value, over duration seconds of scaled time, with
// OutQuad easing; change any of that on the returned handle. They need a TweenSystem in the
// engine; without one they log an error and return an empty handle.
//
// Tweens on a transform hold it through a weak handle and carry it as their id, so
// KillTweens(transform) finds them; once the transform is destroyed they end without touching
// it or calling back. Tweens through a getter and setter know nothing of what those touch: link
// them (SetLink) to the object the setter writes to.

/// Moves the target to a world position.
Tween TweenMove(Transform& target, const glm::vec3& to, double duration);
/// Moves the target to a position relative to its parent.
Tween TweenLocalMove(Transform& target, const glm::vec3& to, double duration);
/// Turns the target to a world rotation, the shortest way.
Tween TweenRotate(Transform& target, const glm::quat& to, double duration);
/// Turns the target to a rotation relative to its parent, the shortest way.
Tween TweenLocalRotate(Transform& target, const glm::quat& to, double duration);
/// Turns the target to local Euler angles in degrees (z, x, y order), the shortest way.
Tween TweenLocalRotate(Transform& target, const glm::vec3& eulerDegrees, double duration);
/// Scales the target to a local scale.
Tween TweenScale(Transform& target, const glm::vec3& to, double duration);
/// Scales the target to the same local scale on all three axes.
Tween TweenScale(Transform& target, float to, double duration);

/// Moves a float from getter's value to another.
Tween TweenFloat(Engine& engine, std::function<float()> getter, std::function<void(float)> setter, float to,
                 double duration);
/// Moves a value from one float to another, handing each step to setter.
Tween TweenValue(Engine& engine, float from, float to, double duration, std::function<void(float)> setter);
/// Moves a 2D value (a UI size or anchored position) from getter's value to another.
Tween TweenVec2(Engine& engine, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                const glm::vec2& to, double duration);
/// Moves a 3D value from getter's value to another.
Tween TweenVec3(Engine& engine, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                const glm::vec3& to, double duration);

/// Calls fn once after seconds, of real time unless realTime is false. A tween without a value:
/// Kill cancels it, Kill(true) calls fn at once.
Tween DelayedCall(Engine& engine, double seconds, std::function<void()> fn, bool realTime = true);

/// Ends every tween on this transform, completing them first when asked; returns how many.
int KillTweens(Transform& target, bool complete = false);
/// Ends every tween whose id is this object, completing them first when asked; returns how many.
int KillTweens(Engine& engine, const void* id, bool complete = false);

}  // namespace engine
