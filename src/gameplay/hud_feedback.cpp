/*
 * Finds events by comparison: each frame it sets the check-point count, the pickups' visibility
 * and the cars' stopped state against what it saw last. A change plays a sound and starts a
 * countdown, and fade, which runs after the three checks, turns the countdowns into the flash, the
 * pop-up and the shake.
 */
#include "gameplay/hud_feedback.h"

#include <cmath>

#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "platform/engine/math.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/traffic_car.h"

namespace {

constexpr float kFlashSeconds = 0.4f;
constexpr float kFlashAlpha = 0.45f;
constexpr float kPopupSeconds = 1.0f;
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeMetres = 0.25f;

}  // namespace

void HudFeedback::describe(engine::TypeBuilder<HudFeedback>& type) {
    type.field("flash", &HudFeedback::flash)
        .field("chime", &HudFeedback::chime)
        .field("pickups", &HudFeedback::pickups)
        .field("pickupPopup", &HudFeedback::pickupPopup)
        .field("pickupSound", &HudFeedback::pickupSound)
        .field("traffic", &HudFeedback::traffic)
        .field("thump", &HudFeedback::thump)
        .field("shaken", &HudFeedback::shaken);
}

void HudFeedback::on_start() {
    seen_checkpoints_ = randomMission::chkPointNo;
    // Found once: looking each one up again every frame cost more than the rest of the HUD.
    for (const auto& child : pickups->children())
        if (child->get_component<healthIncrease>()) pickups_seen_.push_back({*child, child->active_self()});
    // The state at the start is recorded, so a car that is already stopped then causes no thump.
    for (const auto& child : traffic->children())
        if (auto* car = child->get_component<vehiclekit::TrafficCar>()) cars_seen_.push_back({*car, car->stopped()});
}

void HudFeedback::on_update() {
    checkpoints_passed();
    pickups_taken();
    traffic_hit();
    fade(world().time().delta);
}

void HudFeedback::checkpoints_passed() {
    if (randomMission::chkPointNo <= seen_checkpoints_) return;
    // Catches up with the whole count at once, so two check-points passed within one frame give a
    // single flash and chime.
    seen_checkpoints_ = randomMission::chkPointNo;
    flash_left_ = kFlashSeconds;
    chime->Play();
}

void HudFeedback::pickups_taken() {
    for (auto& [pickup, was_shown] : pickups_seen_) {
        const engine::GameObject* o = pickup.get();
        if (!o) continue;
        const bool shown = o->active_self();
        // Only the change from shown to hidden counts as taken. When the pickup returns, was_shown
        // becomes true again and the next taking is noticed.
        if (was_shown && !shown) {
            // A second pickup taken while the pop-up is up restarts its full second.
            popup_left_ = kPopupSeconds;
            pickupPopup->set_active(true);
            pickupSound->Play();
        }
        was_shown = shown;
    }
}

void HudFeedback::traffic_hit() {
    for (auto& [car, was_stopped] : cars_seen_) {
        const vehiclekit::TrafficCar* c = car.get();
        if (!c) continue;
        const bool stopped = c->stopped();
        // A car that stays stopped thumps once; it has to be seen moving again before it can cause
        // another.
        if (!was_stopped && stopped) {
            shake_left_ = kShakeSeconds;
            thump->Play();
        }
        was_stopped = stopped;
    }
}

void HudFeedback::fade(float dt) {
    if (flash_left_ > 0.0f) {
        // The clamp makes the last step land on zero, so the alpha never turns negative and the
        // image is switched off in that same frame. With 0.2 s left the alpha is 0.45 * 0.2 / 0.4,
        // or 0.225.
        flash_left_ = std::max(0.0f, flash_left_ - dt);
        flash->color.a = kFlashAlpha * flash_left_ / kFlashSeconds;
        flash->set_enabled(flash_left_ > 0.0f);
    }
    if (popup_left_ > 0.0f) {
        popup_left_ -= dt;
        // Runs once per pop-up, as the outer test fails from the next frame on.
        if (popup_left_ <= 0.0f) pickupPopup->set_active(false);
    }
    if (shake_left_ > 0.0f) {
        shake_left_ = std::max(0.0f, shake_left_ - dt);
        // After the camera has followed the car this frame: it starts from here next frame,
        // so the shake settles by itself.
        const auto t = static_cast<float>(world().time().game_time);
        // The reach shrinks with the time left: at 0.175 s, half the duration, it is 0.125 m. The
        // two sines differ in frequency, so the view does not swing along one straight line.
        const float reach = kShakeMetres * shake_left_ / kShakeSeconds;
        shaken->transform().position += glm::vec3(std::sin(t * 71.0f), 0.6f * std::sin(t * 93.0f), 0.0f) * reach;
    }
}
