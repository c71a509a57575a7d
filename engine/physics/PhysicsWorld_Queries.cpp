/*
 * Casts rays and spheres through the Bullet world and turns what they meet into RaycastHit values.
 * A public query first has its input checked, its direction made unit length and the bodies it may
 * see synced; only then does Bullet run, calling a collector that filters bodies before the narrow
 * phase and judges each hit after it. Collectors keep hits as fractions of the path, and these
 * become metres only at the end, so the cast and the conversion must use the same capped distance.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A point this far inside a collider counts as inside it; one on the surface still hits, metres.
constexpr float kInsideTolerance = 1e-4f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Which bodies a query looks at: live objects on the mask's layers, triggers only when asked.
struct QueryFilter {
  LayerMask layers;
  bool triggers;

  // The layer and the destroy flag are read from the object now, not from the record, so a change
  // made since the body was built already counts. A layer outside 0..31 gives bit 0 and matches no
  // mask.
  bool Accepts(const btBroadphaseProxy* proxy) const {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || (body->kind() == PhysicsBody::Kind::Trigger && !triggers)) return false;
    const GameObject& object = body->owner().gameObject;
    return (LayerBit(object.layer()) & layers) != 0 && !object.destroyPending();
  }
};

// Whether a query starting at origin (a sphere of that radius, or a ray for 0) would throw away
// every hit on this body because it starts inside it: the caster's own capsule under a ground
// probe. Answered before the narrow phase, for bodies of one collider, where the later test
// per hit would reject them all.
bool StartsInside(const btBroadphaseProxy* proxy, const glm::vec3& origin, float radius) {
  const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  // With several colliders the origin may be inside one and still hit another, so such bodies go
  // on to the test per hit.
  if (!body || body->colliders().size() != 1) return false;
  const btVector3 p = ToBt(origin);
  const btVector3 reach(radius, radius, radius);
  const btVector3 low = proxy->m_aabbMin - reach, high = proxy->m_aabbMax + reach;
  // Cheap way out: a centre outside the box grown by the radius cannot be overlapping the shape,
  // so the distance computation is skipped.
  if (p.x() < low.x() || p.y() < low.y() || p.z() < low.z() || p.x() > high.x() || p.y() > high.y() ||
      p.z() > high.z())
    return false;
  // For a sphere of radius 0.5 the limit is 0.4999: a surface 0.3 away means overlap and the body
  // is skipped, one exactly 0.5 away can still be hit. For a ray the limit is -0.0001.
  return body->SurfaceDistance(0, origin) < radius - kInsideTolerance;
}

// One accepted hit, held until the cast is over. The fraction runs from 0 at the origin to 1 at
// the end of the path; rays leave point at zero, since theirs is worked out from the distance.
struct Found {
  const PhysicsBody* body;
  int child;
  float fraction;
  glm::vec3 normal;
  glm::vec3 point;
  size_t order;  // Bullet's order of discovery, to break ties
};

// For a compound shape Bullet puts the child's index in m_triangleIndex; a body with a single
// plain shape comes without info and is child 0.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : 0; }

class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
  RayCollector(QueryFilter filter, const glm::vec3& origin, bool nearestOnly)
      : filter_(filter), origin_(origin), nearestOnly_(nearestOnly) {
    // Bullet's default ray test misses a surface the ray starts within a couple of centimetres of,
    // which is just where ground probes start.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(proxy) && !StartsInside(proxy, origin_, 0.0f);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const PhysicsBody* body = PhysicsBody::Of(result.m_collisionObject);
    // Returning the fraction unchanged drops the hit without shortening the ray, so colliders
    // behind it can still be found.
    const int child = ChildOf(result.m_localShapeInfo);
    // A ray that starts inside a collider does not see it, as the game's probes expect.
    if (!body || body->SurfaceDistance(child, origin_) < -kInsideTolerance) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    found.push_back(
        Found{body, child, float(result.m_hitFraction), ToGlm(normal), glm::vec3(0.0f), found.size()});
    m_collisionObject = result.m_collisionObject;
    // Shortening the ray lets Bullet skip whatever lies farther. When all hits are wanted the
    // fraction stays at its starting value, so no hit hides another.
    if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  std::vector<Found> found;

private:
  QueryFilter filter_;
  glm::vec3 origin_;
  bool nearestOnly_;
};

// Keeps a single hit, replaced whenever one at least as near arrives, so on an exact tie the later
// one wins; rays settle ties the other way, by first found.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
  SweepCollector(QueryFilter filter, const glm::vec3& origin, float radius)
      : filter_(filter), origin_(origin), radius_(radius) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(proxy) && !StartsInside(proxy, origin_, radius_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const PhysicsBody* body = PhysicsBody::Of(result.m_hitCollisionObject);
    const int child = ChildOf(result.m_localShapeInfo);
    if (!body || body->SurfaceDistance(child, origin_) < radius_ - kInsideTolerance)
      return m_closestHitFraction;
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is already in world space, so unlike the normal it is not
    // rotated.
    nearest =
        Found{body, child, float(result.m_hitFraction), ToGlm(normal), ToGlm(result.m_hitPointLocal), 0};
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  std::optional<Found> nearest;

private:
  QueryFilter filter_;
  glm::vec3 origin_;
  float radius_;
};

RaycastHit ToHit(const Found& found, float distance, const glm::vec3& point) {
  RaycastHit hit;
  hit.point = point;
  const float length = glm::length(found.normal);
  // A zero normal stays zero instead of becoming NaN through the division.
  hit.normal = length > 0.0f ? found.normal / length : glm::vec3(0.0f);
  hit.distance = distance;
  Collider* collider = found.body->ColliderAt(found.child);
  hit.collider = Ref<Collider>(collider);
  if (collider) hit.rigidbody = Ref<Rigidbody>(collider->attachedRigidbody());
  return hit;
}

}  // namespace

bool PhysicsWorld::PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance,
                              LayerMask layers, glm::vec3& unit) {
  // An infinite distance passes here and is capped below; NaN, zero and negative ones are refused.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return false;
  const float length = glm::length(direction);
  // Finite components can still give a length that overflows to infinity or underflows to zero,
  // and neither can be normalised.
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  unit = direction / length;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  // Comes after the checks, so a refused query syncs nothing, and before the cast, which would
  // otherwise see old placements.
  if (autoSync_) SyncQueried(layers);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& unit,
                                              float maxDistance, LayerMask layerMask,
                                              QueryTriggerInteraction triggers, bool nearestOnly) {
  RayCollector collector(QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide}, origin,
                         nearestOnly);
  world_->rayTest(ToBt(origin), ToBt(origin + unit * maxDistance), collector);
  // Bullet reports hits in no order of distance. Equal fractions fall back to discovery order,
  // which keeps the result repeatable.
  std::sort(collector.found.begin(), collector.found.end(), [](const Found& a, const Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
  });
  // Even a nearest-only cast may have collected several hits, each added before a nearer one
  // turned up; after the sort the first is the answer.
  if (nearestOnly && collector.found.size() > 1)
    collector.found.erase(collector.found.begin() + 1, collector.found.end());
  std::vector<RaycastHit> hits;
  for (const Found& found : collector.found) {
    // With maxDistance 20, a fraction of 0.25 is a hit 5 metres along the unit direction.
    const float distance = found.fraction * maxDistance;
    hits.push_back(ToHit(found, distance, origin + unit * distance));
  }
  return hits;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
  glm::vec3 unit;
  // PrepareRay caps maxDistance in place, so the cast below gets the shortened value. The caller's
  // hit is written only on success.
  if (!PrepareRay(origin, direction, maxDistance, layerMask, unit)) return false;
  std::vector<RaycastHit> hits = CastRay(origin, unit, maxDistance, layerMask, triggers, true);
  if (hits.empty()) return false;
  hit = std::move(hits.front());
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
  glm::vec3 unit;
  if (!PrepareRay(origin, direction, maxDistance, layerMask, unit)) return {};
  return CastRay(origin, unit, maxDistance, layerMask, triggers, false);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, LayerMask layerMask, RaycastHit& hit,
                              QueryTriggerInteraction triggers) {
  if (!std::isfinite(radius) || !(radius > 0.0f)) return false;
  glm::vec3 unit;
  if (!PrepareRay(origin, direction, maxDistance, layerMask, unit)) return false;
  const btSphereShape sphere(radius);
  btTransform from;
  from.setIdentity();
  from.setOrigin(ToBt(origin));
  // Both ends share the identity rotation, so the sweep is a pure translation of the centre.
  btTransform to = from;
  to.setOrigin(ToBt(origin + unit * maxDistance));
  SweepCollector collector(QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide}, origin,
                           radius);
  world_->convexSweepTest(&sphere, from, to, collector);
  if (!collector.nearest) return false;
  // The distance is the centre's travel while the point is where the surfaces touch, so the point
  // is generally not origin + unit * distance.
  hit = ToHit(*collector.nearest, collector.nearest->fraction * maxDistance, collector.nearest->point);
  return true;
}

}  // namespace engine
