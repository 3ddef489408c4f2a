#include "progress/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using progress::Paint;

struct KeyCase {
  std::string built;
  std::string expected;
};

class BuiltKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BuiltKey, MatchesTheStoredText) { EXPECT_EQ(GetParam().built, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltKey,
    ::testing::Values(
        KeyCase{progress::car_key(0), "Car0"}, KeyCase{progress::car_key(9), "Car9"},
        KeyCase{progress::car_key(10), "Car10"}, KeyCase{progress::car_key(13), "Car13"},
        KeyCase{progress::car_key(14), "Car14"},  // no seeding writes it: reads as locked
        KeyCase{progress::character_key(0), "Character0"},
        KeyCase{progress::character_key(4), "Character4"},
        KeyCase{progress::paint_key(Paint::Red, 0), "red11"},
        KeyCase{progress::paint_key(Paint::Blue, 1), "blue12"},
        KeyCase{progress::paint_key(Paint::Green, 2), "green13"},
        KeyCase{progress::paint_key(Paint::Red, 3), "red14"},
        KeyCase{progress::paint_key(Paint::Yellow, 4), "Yellow15"},
        KeyCase{progress::paint_key(Paint::Black, 0), "Black11"},
        KeyCase{progress::paint_key(Paint::Black, 4), "Black11"},
        KeyCase{progress::paint_key(Paint::Black, 13), "Black11"}));

TEST(KeyBuilders, RefuseIndexesWithoutAKey) {
  EXPECT_THROW(progress::car_key(-1), std::out_of_range);
  EXPECT_THROW(progress::character_key(-1), std::out_of_range);
  EXPECT_THROW(progress::paint_key(Paint::Red, -1), std::out_of_range);
  EXPECT_THROW(progress::paint_key(Paint::Yellow, progress::painted_vehicle_count), std::out_of_range);
}

}  // namespace
