// Skid marks are laid a spacing apart along a wheel's way, not once a step.
#include "platform/vehiclekit/skid_marks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vehiclekit::SkidMarks;
using vehiclekit::SkidTrail;

TEST(SkidMarks, AWheelLaysItsNextMarkOnlyASpacingOn) {
    auto marks = std::make_unique<SkidMarks>();
    SkidTrail trail;
    constexpr float kSliding = 0.8f;
    SkidMarks::settle(trail, kSliding, SkidMarks::kSlideSeconds);  // a slide long enough to start a trail
    EXPECT_NE(marks->lay(trail, 0, {0.0f, 0.0f, 0.0f}, kSliding), SkidMarks::Laid::Nothing);
    EXPECT_EQ(marks->lay(trail, 0, {0.0f, 0.0f, 0.1f}, kSliding), SkidMarks::Laid::Nothing) << "0.1 m on";
    EXPECT_EQ(marks->laid(), 1u);
    EXPECT_NE(marks->lay(trail, 0, {0.0f, 0.0f, 0.35f}, kSliding), SkidMarks::Laid::Nothing) << "0.35 m on";
    EXPECT_EQ(marks->laid(), 2u);
    EXPECT_NE(marks->lay(trail, 1, {0.0f, 0.0f, 0.4f}, kSliding), SkidMarks::Laid::Nothing)
        << "another wheel keeps its own spacing";
}

}  // namespace
