/*
 * Turns the camera while the pointer is held and keeps it at a fixed distance from the world
 * origin. Each frame compares the pointer with nextposition, the point seen a frame earlier,
 * applies two turns, then places the camera again from its new rotation.
 */
#include "gameplay/camera_move.h"

#include "platform/engine/math.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace {

constexpr float kDegreesPerScreen = 180.0f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kStepAlongOwnAxes{1.0f, 1.0f, 1.0f};

// The camera fills the screen, so its viewport point is the pointer's.
glm::vec3 viewport_point(const engine::Input& input) {
    const glm::vec2 p = input.pointer_position();
    return {p.x, p.y, 0.0f};
}

// World-space moves of an object that may have an (unscaled) parent.
void set_world_position(engine::GameObject& object, glm::vec3 position) {
    const engine::GameObject* parent = object.parent();
    // Takes the parent's position and rotation out again. Under an unrotated parent at (10, 0, 0),
    // world (1, 1, 1) becomes local (-9, 1, 1).
    object.transform().position =
        parent ? glm::inverse(parent->world_rotation()) * (position - parent->world_position()) : position;
}

void rotate_in_world(engine::GameObject& object, const glm::quat& turn) {
    const engine::GameObject* parent = object.parent();
    const glm::quat world = turn * object.world_rotation();
    object.transform().rotation = parent ? glm::inverse(parent->world_rotation()) * world : world;
}

}  // namespace

void CameraMove::describe(engine::TypeBuilder<CameraMove>& type) {
    type.field("cam", &CameraMove::cam).field("nextposition", &CameraMove::nextposition);
}

void CameraMove::on_update() {
    const engine::Input& input = world().input();
    // A new press starts from the pointer itself, so the view does not jump by the distance from
    // where the last drag ended.
    if (input.pointer_went_down()) nextposition = viewport_point(input);
    if (!input.pointer_held()) return;
    const glm::vec3 current = viewport_point(input);
    engine::GameObject& camera = cam->game_object();
    set_world_position(camera, glm::vec3(0.0f));
    camera.transform().rotation *= glm::angleAxis(glm::radians((nextposition.y - current.y) * kDegreesPerScreen), kUp);
    // A move of 0.25 to the right gives -0.25 * -180, a turn of 45 degrees.
    rotate_in_world(camera, glm::angleAxis(glm::radians((nextposition.x - current.x) * -kDegreesPerScreen), kUp));
    // From the origin, one unit along each own axis puts the camera about 1.73 units away,
    // whichever way it faces.
    const glm::vec3 step = camera.world_rotation() * kStepAlongOwnAxes;
    set_world_position(camera, camera.world_position() + step);
    nextposition = current;
}
