#include "platform/vehiclekit/skid_marks.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace vehiclekit {

const SkidMark* SkidMarks::find(std::uint64_t serial) const {
    if (serial == 0) return nullptr;
    const SkidMark& m = marks_[serial % kCapacity];
    return m.serial == serial ? &m : nullptr;  // overwritten by a newer mark: gone
}

SkidMarks::Laid SkidMarks::lay(SkidTrail& trail, std::size_t wheel, glm::vec3 contact, float slip) {
    if (slip < kSlipThreshold || wheel >= SkidTrail::kMaxWheels) return Laid::Nothing;
    if (trail.last == 0 && trail.sliding < kSlideSeconds) return Laid::Nothing;
    if (trail.last != 0 && trail.wheel_laid[wheel] && glm::distance(contact, trail.wheel_last[wheel]) < kSpacing)
        return Laid::Nothing;
    const std::uint64_t serial = next_serial_++;
    const SkidMark* previous = find(trail.last);
    // The predecessor's own link, read before its place may be taken by the new mark.
    const bool previous_began_trail = previous && previous->previous == 0;
    marks_[serial % kCapacity] = {contact, std::min(slip, 1.0f), serial, trail.last, static_cast<std::uint32_t>(wheel)};
    trail.last = serial;
    trail.gripping = 0.0f;
    trail.wheel_last[wheel] = contact;
    trail.wheel_laid[wheel] = true;
    // The second mark of a new trail: its predecessor is there and began the trail.
    return previous_began_trail ? Laid::SecondOfNewTrail : Laid::Mark;
}

void SkidMarks::settle(SkidTrail& trail, float most_slip, float step) {
    if (trail.last == 0) {
        trail.sliding = most_slip >= kSlipThreshold ? trail.sliding + step : 0.0f;
        return;
    }
    if (most_slip >= kGripThreshold) {
        trail.gripping = 0.0f;
        return;
    }
    trail.gripping += step;
    if (trail.gripping >= kTrailGap) trail = SkidTrail{};
}

}  // namespace vehiclekit
