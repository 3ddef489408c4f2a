/*
 * Handles what happens when the player's vehicle enters a mission's trigger volumes. A check-point
 * refills life, passes the chain on to its next object and advances randomMission's count; on the
 * winning count it raises isCompleted, which randomMission picks up in its own update. A failure
 * zone opens its panel, and a pickup refills life and hides itself for a while.
 */
#include "gameplay/mission_triggers.h"

#include "gameplay/player_tag.h"
#include "gameplay/random_mission.h"
#include "platform/engine/audio.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/physics.h"
#include "platform/engine/type_builder.h"

namespace {
constexpr float kPickupReturnDelay = 5.0f;
}

void GPmission::describe(engine::TypeBuilder<GPmission>& type) {
    type.field("nxtObj", &GPmission::nxtObj)
        .check([](const engine::ObjectBlueprint& object, const engine::ComponentBlueprint&,
                  std::vector<engine::BlueprintProblem>& problems) {
            // Reports from the blueprint the two things on_trigger_enter depends on, the collider
            // and the marker child.
            if (!object.has_component<engine::BoxCollider>())
                problems.push_back(
                    {"", "the check-point \"" + object.name + "\" needs a BoxCollider, its trigger volume"});
            if (object.children.empty())
                problems.push_back(
                    {"", "the check-point \"" + object.name + "\" needs a child, its marker, to switch off with it"});
        });
}

// Everything it changes is looked up first, so a scene fault leaves the check-point as it was.
void GPmission::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    engine::GameObject& own = game_object();
    engine::BoxCollider& volume = engine::component_of<engine::BoxCollider>(own);
    if (own.children().empty()) throw engine::MissingReference(own.path() + " has no marker child");
    // The marker is the first child, so the order of the children matters.
    engine::GameObject& marker = *own.children().front();
    // Resolved for every check-point, so the last one of a mission needs a nxtObj as well.
    engine::GameObject& next = *nxtObj;
    // The refill goes first: it is the one change that still looks something up (the life bar).
    randomMission::instance->refill();
    volume.set_enabled(false);
    own.set_active(false);
    marker.set_active(false);
    next.set_active(true);
    ++randomMission::chkPointNo;
    // Mission 0 needs 5, so the step from 4 to 5 raises the flag. The test is for equality, so
    // passing a further check-point does not raise it again, and a mission without a set count
    // compares unequal to any number.
    if (randomMission::checkpoints_to_win(randomMission::missionNo) == randomMission::chkPointNo)
        randomMission::isCompleted = true;
}

void LevelFailed::describe(engine::TypeBuilder<LevelFailed>& type) {
    type.field("Levelfailed", &LevelFailed::Levelfailed).field("Playercam", &LevelFailed::Playercam);
}

void LevelFailed::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    // Both references are resolved before the first change, so a missing one cannot leave the
    // sound off with no panel showing.
    engine::AudioListener& listener = engine::component_of<engine::AudioListener>(*Playercam);
    engine::GameObject& panel = *Levelfailed;
    listener.set_enabled(false);
    panel.set_active(true);
}

void healthIncrease::describe(engine::TypeBuilder<healthIncrease>& type) {
    type.operation("showhB", &healthIncrease::showhB);
}

void healthIncrease::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    randomMission::instance->refill();
    game_object().set_active(false);
    // The call has to arrive while the object is inactive, because showhB is what switches it back
    // on. HudFeedback takes the hiding above as the sign that the pickup was taken.
    invoke("showhB", kPickupReturnDelay);
}

void healthIncrease::showhB() { game_object().set_active(true); }
