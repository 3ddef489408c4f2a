#include "app/window/skid_strips.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace window {

namespace {

constexpr float kWidth = 0.24f;       // metres: a tyre's print
constexpr float kLongestJoin = 1.5f;  // metres: further apart, two marks are not one strip
constexpr float kAboveRoad = 0.05f;   // metres over the contact point: the ground body lies under the drawn road
constexpr std::size_t kWheelsToSkip = vehiclekit::SkidTrail::kMaxWheels;  // links back to find the same wheel's mark

}  // namespace

void gather_skid_strips(const vehiclekit::SkidMarks& marks, std::uint64_t since, std::vector<MeshInstance>& strips) {
    strips.clear();
    const std::uint64_t newest = marks.laid();
    for (const vehiclekit::SkidMark& mark : marks.marks()) {
        if (mark.serial == 0 || mark.serial <= since) continue;
        const vehiclekit::SkidMark* before = marks.find(mark.previous);
        for (std::size_t i = 0; before && before->wheel != mark.wheel && i < kWheelsToSkip; ++i)
            before = marks.find(before->previous);
        glm::vec3 from = mark.position - glm::vec3(0.0f, 0.0f, vehiclekit::SkidMarks::kSpacing / 2);
        glm::vec3 to = mark.position + glm::vec3(0.0f, 0.0f, vehiclekit::SkidMarks::kSpacing / 2);
        if (before && before->wheel == mark.wheel && before->serial > since &&
            glm::distance(before->position, mark.position) < kLongestJoin) {
            from = before->position;
            to = mark.position;
        }
        const glm::vec3 along = to - from;
        const float length = std::max(std::hypot(along.x, along.z), 0.05f);
        const float heading = std::atan2(along.x, along.z);
        glm::mat4 model = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f + glm::vec3(0.0f, kAboveRoad, 0.0f));
        model = glm::rotate(model, heading, glm::vec3(0.0f, 1.0f, 0.0f));
        model = glm::scale(model, glm::vec3(kWidth, 0.001f, length + 0.04f));
        // Older marks fade as the ring fills with newer ones.
        const float age =
            static_cast<float>(newest - mark.serial) / static_cast<float>(vehiclekit::SkidMarks::kCapacity);
        const float darkness = (0.45f + 0.4f * mark.intensity) * (1.0f - age);
        strips.push_back({model, {0.03f, 0.03f, 0.035f, darkness}, glm::vec4(0.0f)});
    }
}

}  // namespace window
