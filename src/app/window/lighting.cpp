/*
 * Turns a command-line word into a time of day, and that into one of two shared constants.
 */
#include "app/window/lighting.h"

namespace window {

std::optional<TimeOfDay> parse_time_of_day(std::string_view word) {
    if (word == "day") return TimeOfDay::Day;
    if (word == "dusk") return TimeOfDay::Dusk;
    return std::nullopt;
}

const Lighting& lighting_of(TimeOfDay time) { return time == TimeOfDay::Dusk ? kDusk : kDaylight; }

}  // namespace window
