#include "platform/vehiclekit/raycast_vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace vehiclekit {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kSuspensionStiffness = 30.0f;  // per kilogram of car: it sags g / (4 x 30) = 8 cm
constexpr float kDampingCompression = 0.3f;    // shares of critical damping
constexpr float kDampingRelaxation = 0.5f;
const float kCriticalDamping = 2.0f * std::sqrt(kSuspensionStiffness);  // per kilogram
constexpr float kMostSpringLoad = 4.0f;  // a spring pushes with at most four times the car's weight
constexpr float kRollInfluence = 0.1f;   // keeps hard cornering from rolling the car over
// The springs push after each step's move, so a car at rest sits half a step of gravity lower.
constexpr float kStepSag =
    0.5f * kGravity * static_cast<float>(engine::Time::kPhysicsStep * engine::Time::kPhysicsStep);
// A spring on ground steeper than this leans too far to push along it; it pushes as if on this.
constexpr float kSteepestSpringDot = 0.1f;
// Each step a tyre takes out this share of its sideways slide: enough to hold a line,
// soft enough not to fight the springs.
constexpr float kSideGrip = 0.2f;
// Driving and braking count half against the tyre's grip, sliding sideways fully.
constexpr float kForwardGripShare = 0.5f;
constexpr float kAirSpinFade = 0.99f;  // a wheel in the air slows its spin each step

const btVector3 kUp(0.0f, 1.0f, 0.0f);

// The chassis' mass as felt along `direction` at `at` (from its centre of mass): the impulse
// that changes its speed there by one metre per second.
float felt_mass(const btRigidBody& body, const btVector3& at, const btVector3& direction) {
    const btVector3 turn = at.cross(direction);
    return 1.0f / (body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn));
}

// Impulses on the chassis, summed and given at once: as if given one by one, for less work.
struct Kick {
    btVector3 linear{0.0f, 0.0f, 0.0f}, angular{0.0f, 0.0f, 0.0f};
    void add(const btVector3& impulse, const btVector3& at) {
        linear += impulse;
        angular += at.cross(impulse);
    }
    void give(btRigidBody& body) const {
        body.applyCentralImpulse(linear);
        body.applyTorqueImpulse(angular);
    }
};

}  // namespace

RaycastVehicle::RaycastVehicle(engine::Physics::Impl& physics, btRigidBody& chassis,
                               const std::vector<WheelMount>& mounts)
    : physics_(physics),
      chassis_(chassis),
      mass_(chassis.getInvMass() > 0.0f ? 1.0f / chassis.getInvMass() : 1.0f),
      most_spring_force_(mass_ * kGravity * kMostSpringLoad) {
    // Springs as long as the car's own weight presses them, so that it stands where it was put.
    const float sag = kGravity / (static_cast<float>(mounts.size()) * kSuspensionStiffness) + kStepSag;
    wheels_.reserve(mounts.size());
    rays_.resize(mounts.size());
    hits_.resize(mounts.size());
    for (const WheelMount& m : mounts) {
        RaycastWheel& wheel = wheels_.emplace_back();
        wheel.mount = m;
        wheel.rest_length = m.suspension_length + sag;
        wheel.spring_length = wheel.rest_length;
    }
    chassis_.setActivationState(DISABLE_DEACTIVATION);
    physics_.world.addAction(this);
}

RaycastVehicle::~RaycastVehicle() { physics_.world.removeAction(this); }

void RaycastVehicle::updateAction(btCollisionWorld*, btScalar step) {
    const btTransform& pose = chassis_.getCenterOfMassTransform();
    // Every ray reads the chassis as the step left it, before any spring pushes.
    const btVector3 down = pose.getBasis() * -kUp;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const btVector3 mount = pose * wheels_[i].mount.connection;
        rays_[i] = {mount, mount + down * (wheels_[i].rest_length + wheels_[i].mount.radius)};
    }
    physics_.cast_solid_rays(rays_, hits_, &chassis_);
    for (std::size_t i = 0; i < wheels_.size(); ++i) stand(wheels_[i], rays_[i], hits_[i], down, pose.getOrigin());
    Kick springs;
    for (const RaycastWheel& wheel : wheels_)
        if (wheel.spring_force > 0.0f)
            springs.add(wheel.normal * (wheel.spring_force * step), wheel.contact - pose.getOrigin());
    springs.give(chassis_);
    grip(pose, step);
    for (RaycastWheel& wheel : wheels_) roll(wheel, step);
}

void RaycastVehicle::stand(RaycastWheel& wheel, const engine::RaySegment& ray, const engine::RayHit& hit,
                           const btVector3& down, const btVector3& centre) const {
    wheel.on_ground = hit.body != nullptr;
    wheel.skid = 1.0f;
    wheel.spring_force = 0.0f;
    if (!wheel.on_ground) {
        wheel.spring_length = wheel.rest_length;
        return;
    }
    wheel.contact = ray.from.lerp(ray.to, hit.fraction);
    wheel.normal = hit.normal;
    // The travel reaches from the mount down to twice the rest length; the ray, only to the rest length.
    const float reach = wheel.rest_length + wheel.mount.radius;
    wheel.spring_length = std::max(hit.fraction * reach - wheel.mount.radius, 0.0f);
    // A spring leaning against the ground's normal pushes harder along its own line.
    const float along = -wheel.normal.dot(down);
    float lean = 1.0f / kSteepestSpringDot, lengthening = 0.0f;  // metres per second
    if (along > kSteepestSpringDot) {
        lean = 1.0f / along;
        const btVector3 velocity = chassis_.getVelocityInLocalPoint(wheel.contact - centre);
        lengthening = wheel.normal.dot(velocity) * lean;
    }
    const float damping = (lengthening < 0.0f ? kDampingCompression : kDampingRelaxation) * kCriticalDamping;
    const float per_kilogram =
        kSuspensionStiffness * (wheel.rest_length - wheel.spring_length) * lean - damping * lengthening;
    wheel.spring_force = std::clamp(per_kilogram * mass_, 0.0f, most_spring_force_);
}

void RaycastVehicle::grip(const btTransform& pose, float step) {
    const btMatrix3x3& basis = pose.getBasis();
    int on_ground = 0;
    for (const RaycastWheel& wheel : wheels_) on_ground += wheel.on_ground;
    // The steered wheels share one angle.
    float steering = 0.0f;
    btVector3 steered_axle = basis.getColumn(0);
    // All impulses are worked out on the chassis' speeds after the springs, then given together.
    const btVector3 up = basis.getColumn(1);
    Kick tyres;
    for (RaycastWheel& wheel : wheels_) {
        if (!wheel.on_ground) continue;
        if (wheel.steering != 0.0f && wheel.steering != steering) {
            steering = wheel.steering;
            steered_axle = basis.getColumn(0) * std::cos(steering) - basis.getColumn(2) * std::sin(steering);
        }
        // The axle (the chassis' +x) turned by the steering, laid in the ground's plane; the tyre rolls across it.
        btVector3 axle = wheel.steering == 0.0f ? basis.getColumn(0) : steered_axle;
        axle -= wheel.normal * wheel.normal.dot(axle);
        axle.normalize();
        const btVector3 forward = wheel.normal.cross(axle);  // both unit and square to each other
        const btVector3 at = wheel.contact - pose.getOrigin();
        const btVector3 velocity = chassis_.getVelocityInLocalPoint(at);
        wheel.rolling = forward.dot(velocity);
        float side = -kSideGrip * axle.dot(velocity) * felt_mass(chassis_, at, axle);
        float ahead = 0.0f;
        if (wheel.engine_force != 0.0f) {
            ahead = wheel.engine_force * step;
        } else if (wheel.brake_force > 0.0f) {
            // Stops the wheel's rolling, shared by the wheels on the ground, up to the brake's force.
            const float stop = -wheel.rolling * felt_mass(chassis_, at, forward) / static_cast<float>(on_ground);
            const float most = wheel.brake_force * step;
            ahead = std::clamp(stop, -most, most);
        }
        // Past what its load lets the tyre hold, it slides, and gives only that much.
        const float most = wheel.spring_force * step * wheel.grip;
        const float counted = ahead * kForwardGripShare;
        const float asked = counted * counted + side * side;
        if (asked > most * most) {
            wheel.skid = most / std::sqrt(asked);
            ahead *= wheel.skid;
            side *= wheel.skid;
        }
        tyres.add(forward * ahead, at);
        // Sideways grip acts nearer the height of the centre of mass, so a hard turn leans the car
        // rather than rolling it over.
        tyres.add(axle * side, at - up * (up.dot(at) * (1.0f - kRollInfluence)));
    }
    tyres.give(chassis_);
}

void RaycastVehicle::roll(RaycastWheel& wheel, float step) {
    // Rolling forwards turns the wheel's top forwards: backwards about the axle (+x).
    if (wheel.on_ground) wheel.spin = -wheel.rolling * step / wheel.mount.radius;
    // Kept within a turn either way, so that a long drive loses no precision.
    wheel.rotation += wheel.spin;
    if (wheel.rotation > SIMD_PI) wheel.rotation -= SIMD_2_PI;
    if (wheel.rotation < -SIMD_PI) wheel.rotation += SIMD_2_PI;
    if (!wheel.on_ground) wheel.spin *= kAirSpinFade;
}

}  // namespace vehiclekit
