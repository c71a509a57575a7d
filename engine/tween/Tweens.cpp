/*
 * Builds tween states out of small closures and hands them to TweenSystem::Start. The transform
 * factories wrap a reader and a writer around a weak handle, the value factories wrap the caller's
 * getter and setter, and both meet in ValueTween, which supplies the begin and apply steps. The
 * start value is read in begin, not when the factory is called. DelayedCall goes its own way with
 * a state that has just a duration and a completion callback.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// t is not clamped, so a value outside 0..1 goes past the ends. From 2 to 10 at t = 0.25 gives 2 *
// 0.75 + 10 * 0.25 = 4.
template <typename T>
T Lerp(const T& from, const T& to, float t) {
  // This form lands exactly on both ends.
  return from * (1.0f - t) + to * t;
}

glm::quat Turn(const glm::quat& from, const glm::quat& to, float t) {
  // q and -q are the same rotation; pick the one that makes the arc the short one.
  const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::slerp(from, end, t);
}

/// A tween between a captured start value and a fixed end value.
template <typename T, typename Get, typename Set, typename Mix>
std::shared_ptr<TweenState> ValueTween(Get get, Set set, T to, double duration, Mix mix) {
  auto state = std::make_shared<TweenState>();
  // A negative duration is treated as zero.
  state->duration = std::max(0.0, duration);
  // A shared cell: begin fills it and apply reads it on later frames, long after this function has
  // returned.
  auto from = std::make_shared<T>();
  // Gives false, and leaves the start value alone, when there is nothing to read from.
  state->begin = [get, from] {
    std::optional<T> value = get();
    if (!value) return false;
    *from = *value;
    return true;
  };
  // Passes on the setter's answer, so false means that the target is gone. Each step is mixed from
  // the stored start and not from the current value, so rounding errors do not build up.
  state->apply = [set, from, to, mix](float t) { return set(mix(*from, to, t)); };
  return state;
}

/// A tween on one value of a transform, read and written through a weak handle.
template <typename T, typename Read, typename Write, typename Mix>
Tween TransformTween(Transform& target, T to, double duration, Read read, Write write, Mix mix) {
  Ref<Transform> ref(target);
  auto get = [ref, read]() -> std::optional<T> {
    if (Transform* t = ref.Get()) return read(*t);
    return std::nullopt;
  };
  // Looks the transform up again for each write, as it may have been destroyed since the last one;
  // the result tells whether it was still there.
  auto set = [ref, write](const T& value) {
    Transform* t = ref.Get();
    if (t) write(*t, value);
    return t != nullptr;
  };
  auto state = ValueTween<T>(get, set, to, duration, mix);
  // The address serves as the key that KillTweens(Transform&) searches for, so changing the id on
  // the state would hide the tween from it.
  state->id = &target;
  state->Link(target);
  return TweenSystem::Start(target.GetEngine(), std::move(state));
}

/// A tween through a caller's getter and setter.
template <typename T>
Tween AccessorTween(Engine& engine, std::function<T()> getter, std::function<void(T)> setter, T to,
                    double duration) {
  // An empty getter yields no value, which makes begin report false.
  auto get = [getter = std::move(getter)]() -> std::optional<T> {
    if (!getter) return std::nullopt;
    return getter();
  };
  // An empty setter is tolerated: the tween still runs its course and just writes nothing. The
  // answer is true in either case, since a plain function cannot tell whether its target still
  // exists.
  auto set = [setter = std::move(setter)](const T& value) {
    if (setter) setter(value);
    return true;
  };
  return TweenSystem::Start(engine, ValueTween<T>(get, set, to, duration, Lerp<T>));
}

}  // namespace

Tween TweenMove(Transform& target, const glm::vec3& to, double duration) {
  return TransformTween<glm::vec3>(
      target, to, duration, [](const Transform& t) { return t.position(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, Lerp<glm::vec3>);
}

Tween TweenLocalMove(Transform& target, const glm::vec3& to, double duration) {
  return TransformTween<glm::vec3>(
      target, to, duration, [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, Lerp<glm::vec3>);
}

// The target is brought to unit length first, because slerp works on unit quaternions.
Tween TweenRotate(Transform& target, const glm::quat& to, double duration) {
  return TransformTween<glm::quat>(
      target, glm::normalize(to), duration, [](const Transform& t) { return t.rotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, Turn);
}

Tween TweenLocalRotate(Transform& target, const glm::quat& to, double duration) {
  return TransformTween<glm::quat>(
      target, glm::normalize(to), duration, [](const Transform& t) { return t.localRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, Turn);
}

// Going through a quaternion loses full turns and the direction of large ones. From no rotation,
// 270 degrees about one axis is reached by turning 90 degrees the other way.
Tween TweenLocalRotate(Transform& target, const glm::vec3& eulerDegrees, double duration) {
  return TweenLocalRotate(target, QuatFromEuler(eulerDegrees), duration);
}

Tween TweenScale(Transform& target, const glm::vec3& to, double duration) {
  return TransformTween<glm::vec3>(
      target, to, duration, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }, Lerp<glm::vec3>);
}

Tween TweenScale(Transform& target, float to, double duration) {
  return TweenScale(target, glm::vec3(to), duration);
}

Tween TweenFloat(Engine& engine, std::function<float()> getter, std::function<void(float)> setter, float to,
                 double duration) {
  return AccessorTween<float>(engine, std::move(getter), std::move(setter), to, duration);
}

// The fixed start value is wrapped as a getter, so this shares the path of the tweens that read
// theirs.
Tween TweenValue(Engine& engine, float from, float to, double duration, std::function<void(float)> setter) {
  return AccessorTween<float>(
      engine, [from] { return from; }, std::move(setter), to, duration);
}

Tween TweenVec2(Engine& engine, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                const glm::vec2& to, double duration) {
  return AccessorTween<glm::vec2>(engine, std::move(getter), std::move(setter), to, duration);
}

Tween TweenVec3(Engine& engine, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                const glm::vec3& to, double duration) {
  return AccessorTween<glm::vec3>(engine, std::move(getter), std::move(setter), to, duration);
}

// Sets neither begin nor apply, as there is no value to move; fn rides on onComplete. A negative
// delay counts as zero.
Tween DelayedCall(Engine& engine, double seconds, std::function<void()> fn, bool realTime) {
  auto state = std::make_shared<TweenState>();
  state->duration = std::max(0.0, seconds);
  state->ease = Ease::Linear;
  state->realTime = realTime;
  state->onComplete = std::move(fn);
  return TweenSystem::Start(engine, std::move(state));
}

int KillTweens(Transform& target, bool complete) { return KillTweens(target.GetEngine(), &target, complete); }

// Asks the engine directly instead of through TweenSystem::Of, so a missing system quietly gives 0
// and logs no error.
int KillTweens(Engine& engine, const void* id, bool complete) {
  auto* system = engine.GetSystem<TweenSystem>();
  return system ? system->Kill(id, complete) : 0;
}

}  // namespace engine
