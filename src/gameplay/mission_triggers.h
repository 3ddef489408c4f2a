#pragma once
// The trigger volumes of a mission: check-points, failure zones and health
// pickups. Each reacts to the player's vehicle only.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// One check-point of a mission's chain.
class GPmission : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GPmission>& type);
    void on_trigger_enter(engine::GameObject& other) override;

    engine::Ref<engine::GameObject> nxtObj;
};

// Water, a cliff edge: the level-failed panel at once.
class LevelFailed : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelFailed>& type);
    void on_trigger_enter(engine::GameObject& other) override;

    engine::Ref<engine::GameObject> Levelfailed;
    engine::Ref<engine::GameObject> Playercam;
};

// A pickup that gives back a tenth of the life bar and returns 5 s later.
class healthIncrease : public engine::Component {
public:
    static void describe(engine::TypeBuilder<healthIncrease>& type);
    void on_trigger_enter(engine::GameObject& other) override;

    void showhB();
};
