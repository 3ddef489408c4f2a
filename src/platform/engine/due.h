#pragma once

namespace engine {

// Game time is a sum of frame steps that binary fractions only approach (1/60 s,
// 0.02 s), so it can land just short of a round delay: within this much of its time,
// a routine wait or a timed call counts as due.
inline constexpr double kDueTolerance = 1e-7;

inline bool is_due(double due, double now) { return due <= now + kDueTolerance; }

}  // namespace engine
