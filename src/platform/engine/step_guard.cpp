// A body whose state is no longer a number it can go on from is put back where it last stood.
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/physics_bullet.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

bool within(const btVector3& v, float most) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) && std::abs(v.x()) <= most &&
           std::abs(v.y()) <= most && std::abs(v.z()) <= most;
}
}  // namespace

bool within(const glm::vec3& v, float most) { return within(to_bt(v), most); }
bool sound(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    return within(pose.getOrigin(), kFarthest) && within(basis[0], 1.5f) && within(basis[1], 1.5f) &&
           within(basis[2], 1.5f);
}

bool sound(const btRigidBody& body) {
    return sound(body.getWorldTransform()) && within(body.getLinearVelocity(), kFastest) &&
           within(body.getAngularVelocity(), kFastest) && within(body.getInterpolationLinearVelocity(), kFastest) &&
           within(body.getInterpolationAngularVelocity(), kFastest);
}

void Physics::put_back(PhysicsBody& b) {
    // Not a number, or as good as none, it would spread to all it touches.
    b.object_now->world().log().error("physics: \"" + b.object_now->path() +
                                      "\" has a place or speed no body can have (not a finite number, or past "
                                      "any); put back where it last stood, at rest");
    btRigidBody& body = *b.rigid();
    body.setWorldTransform(b.sound_pose);
    body.setInterpolationWorldTransform(b.sound_pose);
    const btVector3 still(0.0f, 0.0f, 0.0f);
    body.setLinearVelocity(still);
    body.setAngularVelocity(still);
    body.setInterpolationLinearVelocity(still);
    body.setInterpolationAngularVelocity(still);
    body.clearForces();
    // Its contacts hold the same numbers, and would hand them back at the next step.
    impl_->broadphase.drop_contacts(body.getBroadphaseHandle(), &impl_->dispatcher);
    impl_->world.updateSingleAabb(&body);
    b.pose = b.sound_pose;
    b.velocity = b.angular = glm::vec3(0.0f);
    b.rigidbody_now->velocity = b.rigidbody_now->angularVelocity = glm::vec3(0.0f);
}

}  // namespace engine
