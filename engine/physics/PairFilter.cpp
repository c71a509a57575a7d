/*
 * Refuses a pair at the first rule it breaks, with the filter bits tried before the body lookups.
 * Each side's mask must accept the other's group.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
  if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
  const PhysicsBody* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  // An object with no PhysicsBody behind it is refused, and the kind checks below need both
  // pointers.
  if (!a || !b) return false;
  using Kind = PhysicsBody::Kind;
  if (a->kind() == Kind::Trigger || b->kind() == Kind::Trigger) return false;
  if (a->kind() != Kind::Dynamic && b->kind() != Kind::Dynamic) return false;
  return !PhysicsBody::SameThing(*a, *b);
}

}  // namespace engine
