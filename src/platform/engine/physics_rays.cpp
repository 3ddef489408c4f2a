// Wheel rays against the physics' own lists of boxes, with no walk of Bullet's broadphase.
#include <algorithm>
#include <cmath>

#include "platform/engine/physics_bullet.h"

namespace engine {

namespace {

// Where a segment enters a box, as a share of the segment, with the face's normal; nothing
// for a segment that misses it or starts inside it (as Bullet's own rays see boxes).
bool enters_box(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& half,
                float& fraction, btVector3& normal) {
    const btVector3 start = pose.invXform(from);
    const btVector3 travel = pose.getBasis().transpose() * (to - from);
    float enter = 0.0f, leave = 1.0f;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(travel[axis]) < 1e-9f) {
            if (std::abs(start[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / travel[axis];
        float t1 = (half[axis] - start[axis]) / travel[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, face = axis;
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (face < 0) return false;
    fraction = enter;
    btVector3 local_normal(0.0f, 0.0f, 0.0f);
    local_normal[face] = travel[face] > 0.0f ? -1.0f : 1.0f;
    normal = pose.getBasis() * local_normal;
    return true;
}

}  // namespace

void Physics::Impl::cast_solid_rays(std::span<const RaySegment> rays, std::span<RayHit> hits,
                                    const btCollisionObject* self) const {
    for (RayHit& hit : hits) hit = RayHit{};
    if (rays.empty()) return;
    // The bounds of all the rays, and the sphere round them, turn away the boxes out of reach of
    // every one of them.
    btVector3 min = rays.front().from, max = min;
    for (const RaySegment& ray : rays) {
        min.setMin(ray.from), min.setMin(ray.to);
        max.setMax(ray.from), max.setMax(ray.to);
    }
    const btVector3 middle = (min + max) * 0.5f;
    const float half_width = (max - min).length() * 0.5f;
    const auto meet = [&](const PhysicsBody* b) {
        const btTransform& pose = b->bullet->getWorldTransform();
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const RaySegment& ray = rays[i];
            RayHit& hit = hits[i];
            const float ray_reach = (ray.to - ray.from).length() * 0.5f + b->reach;
            if ((pose.getOrigin() - (ray.from + ray.to) * 0.5f).length2() > ray_reach * ray_reach) continue;
            float fraction = 1.0f;
            btVector3 normal;
            if (!enters_box(ray.from, ray.to, pose, b->shape.getHalfExtentsWithMargin(), fraction, normal) ||
                fraction >= hit.fraction)
                continue;
            hit.fraction = fraction;
            hit.normal = normal;
            hit.body = b->rigid();
        }
    };
    // A static box is turned away by its bounds (long walls and the ground reach every sphere);
    // a moving one, whose bounds lag its step, by the sphere round its corners.
    static_grid.visit(min, max, [&](const PhysicsBody* b) {
        if (bounds_meet(b->bounds_min, b->bounds_max, min, max)) meet(b);
    });
    for (const auto& b : moving) {
        if (!b->colliding || b->bullet.get() == self) continue;
        const float reach = half_width + b->reach;
        if ((b->bullet->getWorldTransform().getOrigin() - middle).length2() <= reach * reach) meet(b.get());
    }
}

}  // namespace engine
