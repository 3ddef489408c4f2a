/*
 * Keeps three labels in step with the active player vehicle by comparing its handle each frame
 * with the one last written, and rewrites the text only when that changes.
 */
#include "garage/vehicle_figures.h"

#include <cctype>
#include <cstdio>

#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

void VehicleFigures::describe(engine::TypeBuilder<VehicleFigures>& type) {
    type.field("vehicleName", &VehicleFigures::vehicleName)
        .field("speed", &VehicleFigures::speed)
        .field("handling", &VehicleFigures::handling);
}

void VehicleFigures::on_update() {
    const vehiclekit::VehicleController* shown = vehiclekit::VehicleKit::of(world()).active_player_vehicle.get();
    const engine::Handle now = shown ? shown->handle() : engine::Handle{};
    if (now == shown_) return;
    shown_ = now;
    // The name is appended letter by letter, so old text must go first; with no vehicle the labels
    // stay blank.
    for (engine::Text* label : {vehicleName.get(), speed.get(), handling.get()}) label->text.clear();
    if (!shown) return;
    // toupper is undefined for negative values, hence the unsigned char cast.
    for (const char c : shown->game_object().name())
        vehicleName->text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char line[64];
    // A speed of 212.6 reads "TOP SPEED 213 KM/H".
    std::snprintf(line, sizeof line, "TOP SPEED %.0f KM/H", shown->top_speed_kmh);
    speed->text = line;
    std::snprintf(line, sizeof line, "0-100 KM/H %.1f S     GRIP %.1f", shown->sprint_seconds, shown->grip);
    handling->text = line;
}
