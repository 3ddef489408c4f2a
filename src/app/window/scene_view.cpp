/*
 * Turns the current camera of a world into the matrix and eye point a frame is drawn with. A
 * camera object is looked up first, the kit's before the scene's; its world position and rotation
 * then replace the default pose. Nothing is kept between calls, so a camera change shows in the
 * next view built.
 */
#include "app/window/scene_view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace window {

namespace {

// The vehicle kit's camera when it runs, else the first enabled scene camera.
const engine::GameObject* viewing_camera(engine::World& world) {
    if (const vehiclekit::KitCamera* kit = vehiclekit::VehicleKit::find_camera(world);
        kit && kit->is_active_and_enabled())
        return &kit->game_object();
    const engine::GameObject* found = nullptr;
    world.walk_objects([&](engine::GameObject& object) {
        const auto* camera = object.get_component<engine::Camera>();
        if (camera && camera->is_active_and_enabled()) found = &object;
        // False ends the walk, so a later enabled camera can't replace the first.
        return found == nullptr;
    });
    return found;
}

constexpr float kNear = 0.25f;  // metres: far enough for the depth buffer to keep shadows off the ground they lie on
constexpr float kFar = 1500.0f;
constexpr float kDefaultFieldOfView = 60.0f;

}  // namespace

View camera_view(engine::World& world, float aspect) {
    glm::vec3 eye{0.0f, 12.0f, 24.0f};
    // Points from the default eye straight at the origin.
    glm::vec3 forward = glm::normalize(glm::vec3(0.0f, -12.0f, -24.0f));
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float field_of_view = kDefaultFieldOfView;
    if (const engine::GameObject* camera = viewing_camera(world)) {
        const glm::quat rotation = camera->world_rotation();
        eye = camera->world_position();
        forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
        up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
        // The kit's camera object need not carry an engine::Camera; the default angle then stays.
        if (const auto* lens = camera->get_component<engine::Camera>()) field_of_view = lens->fieldOfView;
    }
    const glm::mat4 view = glm::lookAt(eye, eye + forward, up);
    // fieldOfView is in degrees and vertical; `aspect` is width over height and must not be zero.
    const glm::mat4 projection = glm::perspective(glm::radians(field_of_view), aspect, kNear, kFar);
    return {projection * view, eye};
}

}  // namespace window
