#pragma once
// Tells the player that something happened on the road: a green flash and a chime for
// each check-point passed, "+LIFE" and a sound for each pickup taken, and a thump with
// a short shake of the view when the car hits traffic.
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace vehiclekit {
class TrafficCar;
}

class HudFeedback : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HudFeedback>& type);
    void on_start() override;
    void on_update() override;

    engine::Ref<engine::Image> flash;
    engine::Ref<engine::AudioSource> chime;
    engine::Ref<engine::GameObject> pickups;  // the pickups' root
    engine::Ref<engine::GameObject> pickupPopup;
    engine::Ref<engine::AudioSource> pickupSound;
    engine::Ref<engine::GameObject> traffic;  // the traffic's root
    engine::Ref<engine::AudioSource> thump;
    engine::Ref<engine::GameObject> shaken;  // the camera

private:
    void checkpoints_passed();
    void pickups_taken();
    void traffic_hit();
    void fade(float dt);

    std::int32_t seen_checkpoints_ = 0;
    struct SeenPickup {
        engine::Ref<engine::GameObject> pickup;
        bool shown;  // as last seen
    };
    struct SeenCar {
        engine::Ref<vehiclekit::TrafficCar> car;
        bool stopped;  // as last seen
    };
    std::vector<SeenPickup> pickups_seen_;
    std::vector<SeenCar> cars_seen_;
    float flash_left_ = 0.0f, popup_left_ = 0.0f, shake_left_ = 0.0f;
};
