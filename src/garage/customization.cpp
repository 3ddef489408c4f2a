/*
 * Puts a paint on one vehicle body and records it in the saved progress. Enabling the body seeds a
 * missing record, fetches the renderer and repaints from the stored text. The six colour
 * operations run the same paint step with their own code, so the ownership test applies to
 * restored and newly picked colours alike.
 */
#include "garage/customization.h"

#include "garage/paint.h"
#include "platform/engine/game_object.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

engine::Slot<Customization> Customization::instance;

void Customization::describe(engine::TypeBuilder<Customization>& type) {
    type.class_field("instance", &Customization::instance)
        .field("CarId", &Customization::CarId)
        .field("MyCarColor", &Customization::MyCarColor)
        .field("material", &Customization::material)
        .field("rend", &Customization::rend)
        .operation("Bluecolor", &Customization::Bluecolor)
        .operation("RedColor", &Customization::RedColor)
        .operation("YellowColor", &Customization::YellowColor)
        .operation("GreenColor", &Customization::GreenColor)
        .operation("WhiteColor", &Customization::WhiteColor)
        .operation("BlackColor", &Customization::BlackColor);
}

void Customization::on_enable() {
    instance = this;
    engine::SavedProgress& store = world().prefs();
    // A body with no stored text starts white: vehicle 2 gets "2 0". This also resets the shared
    // Color entry to white.
    if (!store.has_key(MyCarColor)) {
        store.set_int(progress::keys::Color, garage::kWhite);
        store.set_string(MyCarColor, garage::paint_text(CarId, store.get_int(progress::keys::Color)));
    }
    // Has to come before the paint call, which writes the material through rend.
    rend = game_object().get_component<engine::Renderer>();
    paint(garage::paint_code_of(store.get_string(MyCarColor)));
}

// A colour bought for any vehicle may be put on every vehicle; white and black need nothing.
void Customization::paint(std::int32_t code) {
    engine::SavedProgress& store = world().prefs();
    if (const std::optional<progress::Paint> gate = garage::gating_paint(code)) {
        bool bought = false;
        // Stops at the first vehicle whose key for this colour holds 1.
        for (int vehicle = 0; vehicle < progress::painted_vehicle_count && !bought; ++vehicle)
            bought = store.get_int(progress::paint_key(*gate, vehicle)) == 1;
        // Leaves before any write, so a refused colour changes neither the store nor the body.
        if (!bought) return;
    }
    store.set_int(progress::keys::Color, code);
    store.set_string(MyCarColor, garage::paint_text(CarId, store.get_int(progress::keys::Color)));
    // The list is indexed by slot, not by code: blue, code 4, takes entry 0, and white, code 0,
    // takes entry 4.
    rend->material = material[static_cast<std::ptrdiff_t>(garage::material_slot(code))];
}

void Customization::Bluecolor() { paint(garage::kBlue); }
void Customization::RedColor() { paint(garage::kRed); }
void Customization::YellowColor() { paint(garage::kYellow); }
void Customization::GreenColor() { paint(garage::kGreen); }
void Customization::WhiteColor() { paint(garage::kWhite); }
void Customization::BlackColor() { paint(garage::kBlack); }
