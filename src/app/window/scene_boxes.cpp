/*
 * Flattens the object trees of two scenes into coloured boxes, orders them by depth and works out
 * the matrix to draw them with. collect_boxes() walks down from each root, multiplying transforms
 * as it goes; sort_for_view() then orders the filled lists around an eye, such as the one
 * camera_view() returns together with the matrix. Nothing is kept here between calls: the lists
 * belong to the caller.
 */
#include "app/window/scene_boxes.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component_lookup.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace window {

namespace {

// Applied to a point from right to left: scale, then rotation, then translation, so scaling
// follows the object's own axes.
glm::mat4 local_matrix(const engine::Transform& t) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t.position) * glm::mat4_cast(t.rotation), t.scale);
}

// Moving bodies are drawn between their last two physics steps, so that a frame rate
// above the step rate shows smooth motion.
struct Blend {
    const engine::Physics& physics;
    float share;
};

void collect_from(const engine::GameObject& object, const glm::mat4& parent, const Blend& blend, SceneBoxes& boxes) {
    // Returning here also skips the children, so an inactive parent hides its whole subtree; a
    // disabled renderer further down loses only its own box.
    if (object.destroyed() || !object.active_self()) return;
    const glm::mat4 model = parent * local_matrix(blend.physics.drawn_transform(object, blend.share));
    for (const auto& component : object.components()) {
        const auto* renderer = engine::as<engine::Renderer>(component.get());
        if (!renderer || !renderer->is_active_and_enabled()) continue;
        // A renderer without a material adds no box.
        if (const engine::Material* material = renderer->material.get()) {
            const engine::Color& c = material->color();
            (c.a < 1.0f ? boxes.translucent : boxes.opaque).push_back({model, {c.r, c.g, c.b, c.a}});
        }
    }
    for (const auto& child : object.children()) collect_from(*child, model, blend, boxes);
}

// The vehicle kit's camera when it runs, else the first enabled scene camera.
const engine::GameObject* viewing_camera(engine::World& world) {
    if (const vehiclekit::KitCamera* kit = vehiclekit::VehicleKit::find_camera(world);
        kit && kit->is_active_and_enabled())
        return &kit->game_object();
    const engine::GameObject* found = nullptr;
    world.walk_objects([&](engine::GameObject& object) {
        const auto* camera = object.get_component<engine::Camera>();
        if (camera && camera->is_active_and_enabled()) found = &object;
        return found == nullptr;
    });
    return found;
}

constexpr float kNear = 0.1f;
constexpr float kFar = 1500.0f;
constexpr float kDefaultFieldOfView = 60.0f;

}  // namespace

void collect_boxes(engine::World& world, SceneBoxes& boxes) {
    boxes.opaque.clear();
    boxes.translucent.clear();
    const Blend blend{world.physics(), world.time().physics_blend};
    for (const engine::Scene* scene : {&world.kept_scene(), &world.active_scene()})
        for (const auto& root : scene->roots()) collect_from(*root, glm::mat4(1.0f), blend, boxes);
}

void sort_for_view(SceneBoxes& boxes, glm::vec3 eye) {
    // Squared distance to the box's centre gives the same order without a square root: centres 3
    // and 5 away compare as 9 and 25, so the first leads the solid list and the second the
    // see-through one.
    const auto distance = [&](const BoxInstance& b) {
        const glm::vec3 d = glm::vec3(b.model[3]) - eye;
        return glm::dot(d, d);
    };
    std::sort(boxes.opaque.begin(), boxes.opaque.end(),
              [&](const BoxInstance& a, const BoxInstance& b) { return distance(a) < distance(b); });
    std::sort(boxes.translucent.begin(), boxes.translucent.end(),
              [&](const BoxInstance& a, const BoxInstance& b) { return distance(a) > distance(b); });
}

View camera_view(engine::World& world, float aspect) {
    glm::vec3 eye{0.0f, 12.0f, 24.0f};
    // Points from the eye at the origin.
    glm::vec3 forward = glm::normalize(glm::vec3(0.0f, -12.0f, -24.0f));
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float field_of_view = kDefaultFieldOfView;
    if (const engine::GameObject* camera = viewing_camera(world)) {
        const glm::quat rotation = camera->world_rotation();
        eye = camera->world_position();
        forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
        up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
        // The kit camera's object may carry no engine::Camera; the field of view then stays at 60
        // degrees.
        if (const auto* lens = camera->get_component<engine::Camera>()) field_of_view = lens->fieldOfView;
    }
    const glm::mat4 view = glm::lookAt(eye, eye + forward, up);
    // The angle is the vertical one; aspect widens the view sideways.
    const glm::mat4 projection = glm::perspective(glm::radians(field_of_view), aspect, kNear, kFar);
    return {projection * view, eye};
}

}  // namespace window
