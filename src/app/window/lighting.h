#pragma once
// The one sun, the sky and the haze the 3D passes share.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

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

}  // namespace window
