/*
 * Places a camera each frame in one of two ways: trailing a vehicle with smoothing, or circling
 * the one on show. Both write to the transform of their own object, so KitCamera gives way while
 * an enabled CarSelectionCamera sits beside it. They take their vehicle from different places, a
 * field for the first and VehicleKit for the second, and leave the camera where it is when that
 * vehicle is missing or inactive.
 */
#include "platform/vehiclekit/kit_camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace vehiclekit {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kLookAbove = 1.0f;  // aims at the cabin, not the floor pan

// A camera looks along its local -z, as every object faces.
glm::quat looking_at(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 direction = to - from;
    // Points this close give no direction to normalize, so the camera falls back to the unturned
    // pose.
    if (glm::length(direction) < 1e-4f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAt(glm::normalize(direction), kUp);
}

}  // namespace

void KitCamera::describe(engine::TypeBuilder<KitCamera>& type) {
    type.field("player_vehicle", &KitCamera::player_vehicle)
        .field("distance", &KitCamera::distance)
        .field("height", &KitCamera::height)
        .field("smoothing", &KitCamera::smoothing);
}

void KitCamera::on_update() {
    if (auto* selection = game_object().get_component<CarSelectionCamera>(); selection && selection->enabled()) {
        // Makes the next chase frame jump straight behind the vehicle instead of gliding over from
        // the circling position.
        placed_ = false;
        return;
    }
    VehicleController* vehicle = player_vehicle.get();
    if (!vehicle || !vehicle->game_object().active_in_hierarchy()) return;
    const engine::GameObject& car = vehicle->game_object();
    // Behind along the vehicle's heading on the ground, so a car on its side does not tip the view.
    glm::vec3 back = car.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    back.y = 0.0f;
    // A car pointing straight up or down has no heading left once flattened; world +z then stands
    // in, as normalizing a zero vector would give NaN.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 target = car.world_position() + back * distance + kUp * height;
    engine::Transform& own = game_object().transform();
    if (!placed_) {
        own.position = target;
        placed_ = true;
    } else {
        // The share follows the time passed, so the pace does not hang on the frame rate. At
        // smoothing 6, a frame of 1/60 s closes about 9.5% of the gap and one of 1/30 s about 18%,
        // the same as two short ones.
        const float share = 1.0f - std::exp(-smoothing * world().time().delta);
        own.position += (target - own.position) * share;
    }
    // The turn is not smoothed: it is taken from the position just set, so the car stays centred
    // while the camera lags.
    own.rotation = looking_at(own.position, car.world_position() + kUp * kLookAbove);
}

void CarSelectionCamera::describe(engine::TypeBuilder<CarSelectionCamera>& type) {
    type.field("fill", &CarSelectionCamera::fill)
        .field("radius", &CarSelectionCamera::radius)
        .field("height", &CarSelectionCamera::height)
        .field("degrees_per_second", &CarSelectionCamera::degrees_per_second)
        .field("aim", &CarSelectionCamera::aim);
}

void CarSelectionCamera::on_update() {
    VehicleController* shown = VehicleKit::of(world()).active_player_vehicle.get();
    if (!shown || !shown->game_object().active_in_hierarchy()) return;
    // Wrapped to one turn so that the angle keeps its precision however long the garage stays
    // open. At 12 degrees per second a turn takes 30 s.
    angle_ = std::fmod(angle_ + degrees_per_second * world().time().delta, 360.0f);
    const float radians = glm::radians(angle_);
    const glm::vec3 centre = shown->game_object().world_position();
    const float distance = distance_to(*shown);
    engine::Transform& own = game_object().transform();
    // Height grows in step with distance, which keeps the slope of the view: 1.8 m up at 6 m
    // becomes 3 m up at 10 m.
    own.position =
        centre + glm::vec3(std::sin(radians) * distance, height * distance / radius, std::cos(radians) * distance);
    own.rotation = looking_at(own.position, centre + kUp * aim);
}

float CarSelectionCamera::distance_to(const VehicleController& shown) const {
    const auto* chassis = shown.game_object().get_component<engine::BoxCollider>();
    if (!chassis || !(fill > 0.0f)) return radius;
    // Half the scaled box's diagonal is the radius of the sphere around it. A 2 x 1 x 2 m box
    // gives 1.5 m; with a 60 degree view and fill 0.6 the camera stands 1.5 / (0.577 x 0.6), about
    // 4.3 m, away.
    const float bounding = 0.5f * glm::length(chassis->size * shown.game_object().transform().scale);
    const auto* camera = game_object().get_component<engine::Camera>();
    const float half_view = glm::radians((camera ? camera->fieldOfView : 60.0f) * 0.5f);
    return bounding / (std::tan(half_view) * fill);
}

}  // namespace vehiclekit
