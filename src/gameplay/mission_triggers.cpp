#include "gameplay/mission_triggers.h"

#include "gameplay/player_tag.h"
#include "gameplay/random_mission.h"
#include "platform/engine/audio.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/physics.h"
#include "platform/engine/type_builder.h"

namespace {
constexpr float kPickupReturnDelay = 5.0f;
}

void GPmission::describe(engine::TypeBuilder<GPmission>& type) { type.field("nxtObj", &GPmission::nxtObj); }

void GPmission::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    engine::GameObject& own = game_object();
    engine::component_of<engine::BoxCollider>(own).set_enabled(false);
    own.set_active(false);
    if (own.children().empty()) throw engine::MissingReference(own.path() + " has no marker child");
    own.children().front()->set_active(false);
    nxtObj->set_active(true);
    ++randomMission::chkPointNo;
    randomMission::instance->refill();
    if (randomMission::checkpoints_to_win(randomMission::missionNo) == randomMission::chkPointNo)
        randomMission::isCompleted = true;
}

void LevelFailed::describe(engine::TypeBuilder<LevelFailed>& type) {
    type.field("Levelfailed", &LevelFailed::Levelfailed).field("Playercam", &LevelFailed::Playercam);
}

void LevelFailed::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    engine::component_of<engine::AudioListener>(*Playercam).set_enabled(false);
    Levelfailed->set_active(true);
}

void healthIncrease::describe(engine::TypeBuilder<healthIncrease>& type) {
    type.operation("showhB", &healthIncrease::showhB);
}

void healthIncrease::on_trigger_enter(engine::GameObject& other) {
    if (!gameplay::is_player(other)) return;
    randomMission::instance->refill();
    game_object().set_active(false);
    invoke("showhB", kPickupReturnDelay);
}

void healthIncrease::showhB() { game_object().set_active(true); }
