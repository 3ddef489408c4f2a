#pragma once
// Bonus cash: 10 for every bonus volume driven into and every new skid trail,
// with a short pop-up. The counter lives on across scene loads; a reload keeps the
// old one until its bonuses in flight are paid, then lets it go.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CollisionDetecttwo : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CollisionDetecttwo>& type);
    static engine::Slot<CollisionDetecttwo> instance;

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    void Incre();
    void textcount();
    void closete();

    engine::Ref<engine::Text> bonusPoints;
    std::int32_t score = 0;
    engine::Ref<engine::GameObject> textactive;
    engine::Ref<engine::Text> totalScore;
    engine::Ref<engine::GameObject> imagedollar;

private:
    // A newer counter has taken over: this one's labels go out of sight, so the player
    // sees one balance, and the counter itself goes once its bonuses in flight are paid.
    void retire();
    void release_when_done();

    bool retired_ = false;
    int in_flight_ = 0;  // bonuses whose pop-up has not been hidden yet
};

// A bonus volume: every entry of the player's vehicle earns a bonus.
class CollisionDestruction : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CollisionDestruction>& type);
    void on_trigger_enter(engine::GameObject& other) override;
};
