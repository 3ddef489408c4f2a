#include "platform/vehiclekit/vehicle_controller.h"

#include <glm/geometric.hpp>

#include "platform/engine/errors.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "platform/vehiclekit/vehicle_wheel.h"

namespace vehiclekit {

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;

}  // namespace

void VehicleController::describe(engine::TypeBuilder<VehicleController>& type) {
    type.field("can_control", &VehicleController::can_control)
        .field("throttle_input", &VehicleController::throttle_input)
        .field("engine_running", &VehicleController::engine_running)
        .field("player_on_enable", &VehicleController::player_on_enable)
        .field("power", &VehicleController::power)
        .field("brake_force", &VehicleController::brake_force)
        .field("grip", &VehicleController::grip)
        .field("top_speed_kmh", &VehicleController::top_speed_kmh)
        .field("max_steer_degrees", &VehicleController::max_steer_degrees)
        .field("engine_sound", &VehicleController::engine_sound)
        .operation("StartEngine", &VehicleController::start_engine);
}

void VehicleController::on_enable() {
    gather_wheels();
    if (player_on_enable) VehicleKit::of(world()).register_player_vehicle(*this);
    if (engine_running)
        if (engine::AudioSource* sound = engine_sound.get(); sound && !sound->playing()) sound->Play();
}

void VehicleController::gather_wheels() {
    wheels_.clear();
    auto visit = [this](engine::GameObject& object, auto& self) -> void {
        for (const auto& child : object.children()) {
            if (auto* wheel = child->get_component<VehicleWheel>()) wheels_.push_back(wheel);
            self(*child, self);
        }
    };
    visit(game_object(), visit);
}

void VehicleController::start_engine() {
    engine_running = true;
    if (engine::AudioSource* sound = engine_sound.get(); sound && !sound->playing()) sound->Play();
}

float VehicleController::speed_kmh() const { return glm::length(rigidbody().velocity) * kMetresPerSecondToKmh; }

engine::Rigidbody& VehicleController::rigidbody() const {
    auto* body = game_object().get_component<engine::Rigidbody>();
    if (!body) throw engine::MissingReference("the vehicle \"" + game_object().path() + "\" has no Rigidbody");
    return *body;
}

}  // namespace vehiclekit
