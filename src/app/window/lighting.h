#pragma once
// The one sun, the sky and the haze the 3D passes share, by day or at dusk.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace window {

struct Lighting {
    glm::vec3 towards_sun;
    glm::vec3 sun_colour;
    glm::vec3 zenith;   // the sky straight up
    glm::vec3 horizon;  // the sky at the horizon, which the haze fades to
    glm::vec3 shade;    // the light of the sky in the shadows
    float haze_start;   // metres from the eye where the haze begins
    float haze_end;     // metres where nothing is left but the horizon's colour
};

inline const Lighting kDaylight{glm::normalize(glm::vec3(0.45f, 0.8f, 0.4f)),
                                {1.0f, 0.96f, 0.88f},
                                {0.3f, 0.52f, 0.86f},
                                {0.72f, 0.83f, 0.93f},
                                {0.52f, 0.6f, 0.72f},
                                140.0f,
                                520.0f};

// A low orange sun, shadows about three times as long as what casts them, a deep blue
// sky glowing warm at the horizon and a closer haze of that glow. The cars' lamps glow
// the same at any hour, so at dusk they stand out.
inline const Lighting kDusk{glm::normalize(glm::vec3(-0.3f, 0.32f, 0.9f)),
                            {1.55f, 0.92f, 0.58f},
                            {0.1f, 0.13f, 0.32f},
                            {1.0f, 0.64f, 0.46f},
                            {0.4f, 0.37f, 0.52f},
                            100.0f,
                            480.0f};

enum class TimeOfDay { Day, Dusk };

// "day" or "dusk" (the command line's words); nothing for any other word.
std::optional<TimeOfDay> parse_time_of_day(std::string_view word);

const Lighting& lighting_of(TimeOfDay time);

}  // namespace window
