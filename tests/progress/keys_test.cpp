/*
 * Pins the exact texts of the stored keys, then checks that indexes without a key are refused.
 */
#include "progress/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using progress::Paint;

TEST(KeyBuilders, BuildTheStoredTexts) {
    // A paint key ends in 11 plus the vehicle index, so Green on 2 gives green13. Black is the
    // exception: 0, 4 and 13 all share Black11. Capitals differ between colours and are part of
    // the key.
    const std::pair<std::string, std::string> cases[] = {
        {progress::car_key(0), "Car0"},
        {progress::car_key(9), "Car9"},
        {progress::car_key(10), "Car10"},
        {progress::car_key(13), "Car13"},
        {progress::car_key(14), "Car14"},  // no seeding writes it: reads as locked
        {progress::character_key(0), "Character0"},
        {progress::character_key(4), "Character4"},
        {progress::paint_key(Paint::Red, 0), "red11"},
        {progress::paint_key(Paint::Blue, 1), "blue12"},
        {progress::paint_key(Paint::Green, 2), "green13"},
        {progress::paint_key(Paint::Red, 3), "red14"},
        {progress::paint_key(Paint::Yellow, 4), "Yellow15"},
        {progress::paint_key(Paint::Black, 0), "Black11"},
        {progress::paint_key(Paint::Black, 4), "Black11"},
        {progress::paint_key(Paint::Black, 13), "Black11"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(KeyBuilders, RefuseIndexesWithoutAKey) {
    EXPECT_THROW(progress::car_key(-1), std::out_of_range);
    EXPECT_THROW(progress::character_key(-1), std::out_of_range);
    EXPECT_THROW(progress::paint_key(Paint::Red, -1), std::out_of_range);
    // The count is itself out of range, one past the last painted vehicle.
    EXPECT_THROW(progress::paint_key(Paint::Yellow, progress::painted_vehicle_count), std::out_of_range);
}

}  // namespace
