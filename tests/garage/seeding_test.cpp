// The main menu and the garage both seed "Car" keys when they are created; a new
// installation ends with the same store whichever is created first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "support/test_world.h"

namespace {

std::vector<prefs::Entry> store_after(const std::string& first, const std::string& second) {
    const std::string menu = R"({"name": "Menu", "components": [{"type": "AudioSource"},
        {"type": "UiManager", "fields": {"musicoff": "Menu"}}]})";
    const std::string garage = R"({"name": "Garage", "components": [{"type": "CarSelectionExample"}]})";
    auto object = [&](const std::string& which) { return which == "menu" ? menu : garage; };
    engine_test::TestWorld test(
        (app::register_game_types(),
         engine_test::Files{{"scenes/garage.json",
                             R"({"scene": "garage", "objects": [)" + object(first) + ", " + object(second) + "]}"}}));
    test.world().load_scene("garage");
    return test.prefs().entries();
}

TEST(Seeding, EitherOrderOfTheMenuAndTheGarageGivesTheSameStore) {
    const std::vector<prefs::Entry> menu_first = store_after("menu", "garage");
    const std::vector<prefs::Entry> garage_first = store_after("garage", "menu");
    ASSERT_EQ(menu_first.size(), garage_first.size());
    for (std::size_t i = 0; i < menu_first.size(); ++i) {
        EXPECT_EQ(menu_first[i].key, garage_first[i].key);
        EXPECT_EQ(menu_first[i].value, garage_first[i].value) << menu_first[i].key;
    }
    // "AllCarsUnlock", "UnlockAllCarsCount" and "Car0" to "Car13"; nothing else.
    EXPECT_EQ(menu_first.size(), 16u);
}

}  // namespace
