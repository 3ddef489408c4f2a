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

template <class C, class F>
void each_with(const engine::GameObject& root, F&& visit) {
    std::size_t i = 0;
    for (const auto& child : root.children())
        if (const C* c = child->get_component<C>()) visit(i++, *child, *c);
}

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
    each_with<healthIncrease>(*pickups, [&](std::size_t, const engine::GameObject& o, const healthIncrease&) {
        pickup_shown_.push_back(o.active_self());
    });
    each_with<vehiclekit::TrafficCar>(*traffic,
                                      [&](std::size_t, const engine::GameObject&, const vehiclekit::TrafficCar& car) {
                                          car_stopped_.push_back(car.stopped());
                                      });
}

void HudFeedback::on_update() {
    checkpoints_passed();
    pickups_taken();
    traffic_hit();
    fade(world().time().delta);
}

void HudFeedback::checkpoints_passed() {
    if (randomMission::chkPointNo <= seen_checkpoints_) return;
    seen_checkpoints_ = randomMission::chkPointNo;
    flash_left_ = kFlashSeconds;
    chime->Play();
}

void HudFeedback::pickups_taken() {
    each_with<healthIncrease>(*pickups, [&](std::size_t i, const engine::GameObject& o, const healthIncrease&) {
        const bool shown = o.active_self();
        if (i < pickup_shown_.size() && pickup_shown_[i] && !shown) {
            popup_left_ = kPopupSeconds;
            pickupPopup->set_active(true);
            pickupSound->Play();
        }
        if (i < pickup_shown_.size()) pickup_shown_[i] = shown;
    });
}

void HudFeedback::traffic_hit() {
    each_with<vehiclekit::TrafficCar>(*traffic,
                                      [&](std::size_t i, const engine::GameObject&, const vehiclekit::TrafficCar& car) {
                                          const bool stopped = car.stopped();
                                          if (i < car_stopped_.size() && !car_stopped_[i] && stopped) {
                                              shake_left_ = kShakeSeconds;
                                              thump->Play();
                                          }
                                          if (i < car_stopped_.size()) car_stopped_[i] = stopped;
                                      });
}

void HudFeedback::fade(float dt) {
    if (flash_left_ > 0.0f) {
        flash_left_ = std::max(0.0f, flash_left_ - dt);
        flash->color.a = kFlashAlpha * flash_left_ / kFlashSeconds;
        flash->set_enabled(flash_left_ > 0.0f);
    }
    if (popup_left_ > 0.0f) {
        popup_left_ -= dt;
        if (popup_left_ <= 0.0f) pickupPopup->set_active(false);
    }
    if (shake_left_ > 0.0f) {
        shake_left_ = std::max(0.0f, shake_left_ - dt);
        // After the camera has followed the car this frame: it starts from here next frame,
        // so the shake settles by itself.
        const auto t = static_cast<float>(world().time().game_time);
        const float reach = kShakeMetres * shake_left_ / kShakeSeconds;
        shaken->transform().position += glm::vec3(std::sin(t * 71.0f), 0.6f * std::sin(t * 93.0f), 0.0f) * reach;
    }
}
