/*
 * Pays a fixed cash bonus and runs its pop-up as a chain of delayed calls. Incre shows the text
 * and schedules textcount, which pays into the stored balance and schedules closete, which hides
 * the pop-up. The balance itself lives in saved progress; score is only a working copy. in_flight_
 * counts the bonuses between Incre and closete, and a counter replaced by a newer one is destroyed
 * only when that count is zero.
 */
#include "gameplay/bonus_cash.h"

#include <string>

#include "ads/rewards.h"
#include "gameplay/player_tag.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "progress/keys.h"

engine::Slot<CollisionDetecttwo> CollisionDetecttwo::instance;

namespace {

constexpr float kAddDelay = 0.5f;
constexpr float kHideDelay = 1.0f;
constexpr std::int32_t kBonus = 10;

}  // namespace

void CollisionDetecttwo::describe(engine::TypeBuilder<CollisionDetecttwo>& type) {
    type.class_field("instance", &CollisionDetecttwo::instance)
        .field("bonusPoints", &CollisionDetecttwo::bonusPoints)
        .field("score", &CollisionDetecttwo::score)
        .field("textactive", &CollisionDetecttwo::textactive)
        .field("totalScore", &CollisionDetecttwo::totalScore)
        .field("imagedollar", &CollisionDetecttwo::imagedollar)
        .operation("Incre", &CollisionDetecttwo::Incre)
        .operation("textcount", &CollisionDetecttwo::textcount)
        .operation("closete", &CollisionDetecttwo::closete);
}

void CollisionDetecttwo::on_create() {
    if (CollisionDetecttwo* previous = instance.get()) previous->retire();
    instance = this;
    world().keep_across_loads(game_object());
    // Each new skid trail is a bonus for whichever counter is the newest when it is laid.
    vehiclekit::VehicleKit::of(world()).set_new_skid_trail_hook([] { CollisionDetecttwo::instance->Incre(); });
}

void CollisionDetecttwo::on_enable() {
    totalScore->text = std::to_string(world().prefs().get_int(progress::keys::scoretext));
}

void CollisionDetecttwo::on_start() { score = world().prefs().get_int(progress::keys::scoretext, score); }

void CollisionDetecttwo::Incre() {
    ++in_flight_;
    engine::component_of<engine::Text>(*textactive).set_enabled(true);
    invoke("textcount", kAddDelay);
}

// Adds to the balance as stored now, not to the running copy: cash credited
// meanwhile (a rewarded advert) stays.
void CollisionDetecttwo::textcount() {
    engine::SavedProgress& store = world().prefs();
    imagedollar->set_active(true);
    // The stored balance is read again here because half a second has passed since Incre. With 250
    // stored, bonusPoints shows 250, the balance before the bonus, and totalScore shows what
    // add_cash returns for 250 and 10.
    score = store.get_int(progress::keys::scoretext, score);
    bonusPoints->text = std::to_string(score);
    score = rewards::add_cash(score, kBonus);
    totalScore->text = std::to_string(score);
    store.set_int(progress::keys::scoretext, score);
    // A bonus paid after a reload: the current counter shows the balance it made.
    if (CollisionDetecttwo* current = instance.get(); current && current != this)
        current->totalScore->text = totalScore->text;
    invoke("closete", kHideDelay);
}

void CollisionDetecttwo::closete() {
    engine::component_of<engine::Text>(*textactive).set_enabled(false);
    imagedollar->set_active(false);
    // closete is also a registered operation, so it can run without an Incre before it; the guard
    // keeps the count from going below zero.
    if (in_flight_ > 0) --in_flight_;
    release_when_done();
}

void CollisionDetecttwo::retire() {
    // The flag has to be set before release_when_done, which does nothing for a counter still in
    // use. With no bonus in flight the object is destroyed within this same call.
    retired_ = true;
    game_object().set_active(false);
    release_when_done();
}

void CollisionDetecttwo::release_when_done() {
    // Checked from both retire and closete, because either can come last. With bonuses at 0 s and
    // 0.3 s, closete runs at about 1.5 s and 1.8 s, so a counter retired at 1 s goes at the second
    // of them.
    if (retired_ && in_flight_ == 0) world().destroy(game_object());
}

void CollisionDestruction::describe(engine::TypeBuilder<CollisionDestruction>&) {}

void CollisionDestruction::on_trigger_enter(engine::GameObject& other) {
    if (gameplay::is_player(other)) CollisionDetecttwo::instance->Incre();
}
