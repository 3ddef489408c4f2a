#pragma once
// Skid marks: a car whose wheels slide lays marks under them along one trail; the
// trail starts once a slide has lasted a moment (a tyre that scrubs as a turn begins,
// then holds, lays none) and ends when every wheel has gripped again for a moment. Marks live in a fixed
// ring, the oldest giving way, so laying one never allocates.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

namespace vehiclekit {

struct SkidMark {
    glm::vec3 position{0.0f};    // on the ground, under the wheel
    float intensity = 0.0f;      // how hard the wheel slid, 0 .. 1
    std::uint64_t serial = 0;    // 1, 2, ... in the order laid; 0: a free place
    std::uint64_t previous = 0;  // the serial of the mark before it on its trail; 0: it begins one
    std::uint32_t wheel = 0;     // which wheel laid it: a drawing joins a wheel's marks
};

// Where one car's trail stands.
struct SkidTrail {
    static constexpr std::size_t kMaxWheels = 8;
    std::uint64_t last = 0;  // serial of the trail's last mark; 0: no trail going
    float gripping = 0.0f;   // seconds every wheel has gripped
    float sliding = 0.0f;    // seconds some wheel has slipped past the threshold, before a trail starts
    std::array<glm::vec3, kMaxWheels> wheel_last{};
    std::array<bool, kMaxWheels> wheel_laid{};
};

class SkidMarks {
public:
    static constexpr std::size_t kCapacity = 2048;
    static constexpr float kSlipThreshold = 0.3f;  // a wheel slipping this much lays marks
    static constexpr float kGripThreshold = 0.1f;  // below this a wheel grips
    static constexpr float kTrailGap = 0.25f;      // seconds of grip that end a trail
    static constexpr float kSlideSeconds = 0.3f;   // seconds of slipping past the threshold that start one
    static constexpr float kSpacing = 0.3f;        // metres between a wheel's marks

    enum class Laid { Nothing, Mark, SecondOfNewTrail };

    // A wheel on the ground this step: lays a mark when it slips past the threshold, a
    // trail is going or the slide has lasted kSlideSeconds, and it has moved a mark's
    // spacing since its last one.
    Laid lay(SkidTrail& trail, std::size_t wheel, glm::vec3 contact, float slip);
    // After the wheels of a step, given the most any wheel slipped: times the slide that
    // may start a trail, and ends a trail once no wheel has slipped for kTrailGap.
    static void settle(SkidTrail& trail, float most_slip, float step);

    const SkidMark* find(std::uint64_t serial) const;
    const std::array<SkidMark, kCapacity>& marks() const { return marks_; }
    std::uint64_t laid() const { return next_serial_ - 1; }

private:
    std::array<SkidMark, kCapacity> marks_{};
    std::uint64_t next_serial_ = 1;
};

}  // namespace vehiclekit
