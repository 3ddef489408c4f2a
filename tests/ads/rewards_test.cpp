// The reward sum near the int32 limits, which no script can reach without a broken save.
#include "ads/rewards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads_game.h"
#include "progress/keys.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(AddCash, HoldsAtTheLargestBalanceInsteadOfWrapping) {
    struct Case {
        std::int32_t balance, cash, sum;
    };
    const Case cases[] = {
        {0, 500, 500},
        {1000, 9000, 10000},
        {kMax - 9000, 9000, kMax},  // reaches the limit exactly
        {kMax - 8999, 9000, kMax},  // one over
        {kMax, 500, kMax},
        {kMax, 0, kMax},
        {kMin, 9000, kMin + 9000},  // a negative balance from a broken save still adds up
    };
    for (const Case& c : cases) EXPECT_EQ(rewards::add_cash(c.balance, c.cash), c.sum) << c.balance << " + " << c.cash;
}

using RewardHandler = ads_test::AdsGame;

TEST_F(RewardHandler, PaysUpToTheLargestBalanceAndNoFurther) {
    start(1);
    session.prefs().set_int(progress::keys::scoretext, kMax - 100);
    ads().value = "rwdCar4";
    ads().OnAdReceivedRewardEvent();
    EXPECT_EQ(session.prefs().get_int(progress::keys::scoretext), kMax);
    ads().OnAdReceivedRewardEvent();
    EXPECT_EQ(session.prefs().get_int(progress::keys::scoretext), kMax);
    EXPECT_EQ(logged("[Adlyne] Rewarded ad received reward"), 2);
}

}  // namespace
