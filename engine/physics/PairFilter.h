#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

/// Decides which pairs of bodies Bullet tests against each other during a step: the layers must
/// collide (filter bits), neither may be a trigger (trigger overlaps are tested separately, after
/// the step), at least one must be dynamic, and they must not be parts of one thing.
class PairFilter final : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
