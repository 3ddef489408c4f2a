// The promotion rotation while the game is paused, which the garage itself
// never does: a time scale of 0 holds it.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// "Promotion" carries the panel and its five games, all inactive in the scene.
engine_test::Files promotion_scene() {
    std::string games, paths;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Game" + std::to_string(i);
        const std::string comma = i ? ", " : "";
        games += comma + R"({"name": ")" + name + R"(", "active": false})";
        paths += comma + R"("Promotion/)" + name + R"(")";
    }
    const std::string components = R"([{"type": "crossPromotion", "fields": {"AdsPromotion": [)" + paths + "]}}]";
    return {{"scenes/menu.json", R"({"scene": "menu", "objects": [{"name": "Promotion", "components": )" + components +
                                     R"(, "children": [)" + games + "]}]}"}};
}

struct PromotionWorld {
    PromotionWorld() : test((app::register_game_types(), promotion_scene())) { test.world().load_scene("menu"); }

    // The one game shown; -1 unless exactly one is.
    int shown() {
        int found = -1, count = 0;
        for (int i = 0; i < 5; ++i)
            if (test.object("Promotion/Game" + std::to_string(i)).active_self()) {
                found = i;
                ++count;
            }
        return count == 1 ? found : -1;
    }

    TestWorld test;
};

TEST(CrossPromotion, HoldsTheShownGameWhileTheTimeScaleIsZero) {
    PromotionWorld w;
    EXPECT_EQ(w.shown(), 0);
    w.test.run_frames(7 * 60);
    ASSERT_EQ(w.shown(), 1);

    w.test.world().set_time_scale(0.0f);
    w.test.run_frames(60 * 60);
    EXPECT_EQ(w.shown(), 1) << "a minute of pause changes nothing";

    w.test.world().set_time_scale(1.0f);
    w.test.run_frames(3 * 60 - 1);
    EXPECT_EQ(w.shown(), 1) << "2.983 s left of its 5 s before the pause";
    w.test.run_frames(1);
    EXPECT_EQ(w.shown(), 2);
}

}  // namespace
