/*
 * Checks the grid against a plain overlap test: a box that overlaps a query must be among those
 * the grid visits. The grid may visit more boxes than that, so the check runs one way only. A
 * second rebuild of the same grid then shows that filing replaces what was filed before.
 */
#include "platform/engine/box_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Box {
    btVector3 min, max;
};

void bounds(const Box& box, btVector3& min, btVector3& max) { min = box.min, max = box.max; }

// Boxes are 3 wide and start 37 apart in x, while z cycles through 0 to 637. With 2000 boxes the
// last starts at x = -700 + 37 * 1999 = 73263.
std::vector<std::unique_ptr<Box>> boxes_along_a_road(int count) {
    std::vector<std::unique_ptr<Box>> boxes;
    for (int i = 0; i < count; ++i) {
        const float x = -700.0f + 37.0f * static_cast<float>(i), z = 13.0f * static_cast<float>(i % 50);
        boxes.push_back(std::make_unique<Box>(Box{{x, 0.0f, z}, {x + 3.0f, 2.0f, z + 3.0f}}));
    }
    return boxes;
}

std::vector<const Box*> met(const engine::BoxGrid<Box>& grid, const btVector3& min, const btVector3& max) {
    std::vector<const Box*> seen;
    grid.visit(min, max, [&](const Box* box) { seen.push_back(box); });
    return seen;
}

// Touching edges count as overlap, and y is left out.
bool overlaps(const Box& box, const btVector3& min, const btVector3& max) {
    return box.min.x() <= max.x() && min.x() <= box.max.x() && box.min.z() <= max.z() && min.z() <= box.max.z();
}

// Every box a query's bounds overlap is met, however the cells share their buckets; a
// box too large for the cells is met anywhere; filing again forgets the boxes left out.
TEST(BoxGrid, AQueryMeetsEveryBoxItsBoundsOverlap) {
    auto boxes = boxes_along_a_road(2000);
    boxes.push_back(std::make_unique<Box>(Box{{-5000.0f, -1.0f, -5000.0f}, {5000.0f, 0.0f, 5000.0f}}));  // ground
    engine::BoxGrid<Box> grid;
    grid.rebuild(boxes, bounds);

    // The gap between two boxes is 34 and a query is 45 wide, so a query along the road can't fall
    // between boxes.
    for (float x = -720.0f; x < 75000.0f; x += 311.0f) {
        const btVector3 min(x, 0.0f, -5.0f), max(x + 45.0f, 1.0f, 700.0f);
        const auto seen = met(grid, min, max);
        for (const auto& box : boxes)
            if (overlaps(*box, min, max)) {
                EXPECT_NE(std::find(seen.begin(), seen.end(), box.get()), seen.end()) << "query at x = " << x;
            }
    }

    const Box* ground = boxes.back().get();
    // The erase destroys the ground box, so from here its pointer may only be compared, not
    // followed.
    boxes.erase(boxes.begin() + 1, boxes.end());
    grid.rebuild(boxes, bounds);
    const auto seen = met(grid, {-1000.0f, 0.0f, -1000.0f}, {1000.0f, 1.0f, 1000.0f});
    EXPECT_EQ(std::count(seen.begin(), seen.end(), boxes.front().get()), 1);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), ground), seen.end()) << "no longer filed";
}

}  // namespace
