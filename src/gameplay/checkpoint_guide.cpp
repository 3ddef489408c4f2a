/*
 * Points the player to the check-point that is active now. Each frame it takes the mission and
 * count from randomMission's shared state, finds the target among the mission's children, and
 * derives the arrow's angle and the distance from the vehicle's position and heading. The labels
 * are rewritten only when their numbers change.
 */
#include "gameplay/checkpoint_guide.h"

#include <algorithm>
#include <cmath>

#include "gameplay/hud_text.h"
#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "platform/engine/math.h"
#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

void CheckpointGuide::describe(engine::TypeBuilder<CheckpointGuide>& type) {
    type.field("arrow", &CheckpointGuide::arrow)
        .field("distance", &CheckpointGuide::distance)
        .field("counter", &CheckpointGuide::counter);
}

engine::GameObject* CheckpointGuide::next_checkpoint() const {
    const randomMission* missions = randomMission::instance.get();
    // The mission number is static while the list belongs to the current instance, so the number
    // is checked against this list before it is used as an index.
    if (!missions || randomMission::missionNo < 0 ||
        static_cast<std::size_t>(randomMission::missionNo) >= missions->missionsCall.size())
        return nullptr;
    const auto to_win = randomMission::checkpoints_to_win(randomMission::missionNo);
    // Once enough check-points are passed there is no target, even if the last one has switched on
    // another object.
    if (!to_win || randomMission::chkPointNo >= *to_win) return nullptr;
    engine::GameObject& mission = *missions->missionsCall[randomMission::missionNo];
    // Relies on GPmission switching itself off and the next object on: the first active direct
    // child with that component is the target.
    for (const auto& child : mission.children())
        if (child->active_self() && child->get_component<GPmission>()) return child.get();
    return nullptr;
}

void CheckpointGuide::on_update() {
    // Shows the check-point being driven to, not the number passed: none passed of 5 reads 1 / 5,
    // and the minimum holds it at 5 / 5 after the last.
    if (const auto to_win = randomMission::checkpoints_to_win(randomMission::missionNo))
        show_counter(std::min(randomMission::chkPointNo + 1, *to_win), *to_win);
    const engine::GameObject* target = next_checkpoint();
    const vehiclekit::VehicleController* vehicle = vehiclekit::VehicleKit::of(world()).player_vehicle().get();
    arrow->set_enabled(target && vehicle);
    if (!target || !vehicle) {
        show_distance(-1);
        return;
    }
    const engine::GameObject& car = vehicle->game_object();
    glm::vec3 to = target->world_position() - car.world_position();
    // Height is dropped, so a check-point on a bridge overhead counts by its distance along the
    // ground.
    to.y = 0.0f;
    // Objects face -z, with +x on their right; clockwise on screen is towards the right.
    const glm::vec3 ahead = car.world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 right = car.world_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // Zero is straight ahead. A target 10 m to the right gives atan2(10, 0), which is 90 degrees;
    // one to the left gives -90.
    arrow->angle = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, ahead)));
    show_distance(static_cast<std::int32_t>(std::lround(glm::length(to))));
}

void CheckpointGuide::show_counter(std::int32_t passed, std::int32_t to_win) {
    if (passed == shown_passed_ && to_win == shown_to_win_) return;
    shown_passed_ = passed;
    shown_to_win_ = to_win;
    gameplay::write_label(*counter, "CHECK-POINT %d / %d", passed, to_win);
}

void CheckpointGuide::show_distance(std::int32_t metres) {
    if (metres == shown_metres_) return;
    shown_metres_ = metres;
    if (metres < 0)
        distance->text.clear();
    else
        gameplay::write_label(*distance, "%d m", metres);
}
