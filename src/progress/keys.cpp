/*
 * Builds the saved-progress keys that depend on a number. Car and character keys are a prefix plus
 * the index, with no upper limit checked here, while paint keys come from a table by colour and
 * vehicle, black aside.
 */
#include "progress/keys.h"

#include <array>
#include <stdexcept>

namespace progress {

namespace {

using VehiclePaintKeys = std::array<std::string_view, painted_vehicle_count>;

// Indexed by Paint; black is left out, having a single key.
constexpr std::array<VehiclePaintKeys, 4> per_vehicle_paint_keys = {{
    {keys::red11, keys::red12, keys::red13, keys::red14, keys::red15},
    {keys::green11, keys::green12, keys::green13, keys::green14, keys::green15},
    {keys::blue11, keys::blue12, keys::blue13, keys::blue14, keys::blue15},
    {keys::Yellow11, keys::Yellow12, keys::Yellow13, keys::Yellow14, keys::Yellow15},
}};
// Paint values serve as row numbers, so reordering the enum must stop the build rather than hand
// out another colour's keys.
static_assert(size_t(Paint::Red) == 0 && size_t(Paint::Green) == 1 && size_t(Paint::Blue) == 2 &&
              size_t(Paint::Yellow) == 3 && size_t(Paint::Black) == per_vehicle_paint_keys.size());

std::string indexed_key(std::string_view prefix, int index) {
    if (index < 0) throw std::out_of_range(std::string(prefix) + " key for negative index " + std::to_string(index));
    return std::string(prefix) + std::to_string(index);
}

}  // namespace

std::string car_key(int vehicleIndex) { return indexed_key("Car", vehicleIndex); }

std::string character_key(int characterIndex) { return indexed_key("Character", characterIndex); }

std::string paint_key(Paint paint, int vehicleIndex) {
    // Black has no row in the table, so it has to return before the lookup; it also skips the
    // range check, so any vehicle index is accepted.
    if (paint == Paint::Black) return std::string(keys::Black11);
    if (vehicleIndex < 0 || vehicleIndex >= painted_vehicle_count)
        throw std::out_of_range("vehicle " + std::to_string(vehicleIndex) + " has no paint keys");
    // Yellow on vehicle 4 reads row 3, column 4: "Yellow15".
    return std::string(per_vehicle_paint_keys[size_t(paint)][size_t(vehicleIndex)]);
}

}  // namespace progress
