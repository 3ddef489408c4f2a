#pragma once
// The vehicle kit's skid marks as dark strips on the road: each mark joined to the one
// its wheel laid before it, fading as newer marks take the ring's places. No GL.
#include <cstdint>
#include <vector>

#include "app/window/scene_gathering.h"
#include "platform/vehiclekit/skid_marks.h"

namespace window {

// Refills `strips` with one flat piece per mark laid after serial `since`, its model
// scaling the unit box's top face; colour alpha says how dark it still is.
void gather_skid_strips(const vehiclekit::SkidMarks& marks, std::uint64_t since, std::vector<MeshInstance>& strips);

}  // namespace window
