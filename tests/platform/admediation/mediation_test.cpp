// The small pieces of the game-facing surface: the link to the SDK, position codes, error text.
#include "platform/admediation/mediation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/admediation/simulation.h"

namespace {

using namespace admediation;

// The link stores the address it is given and does not own the simulation. Setting null empties it
// again, and get then throws instead of handing out a null reference.
TEST(SdkLink, ThrowsWhenNoneIsSetAndAnswersTheOneSet) {
    SdkLink link;
    EXPECT_THROW(link.get(), std::logic_error);

    Simulation sim([] { return 0.0; }, [](std::exception_ptr) {});
    link.set(&sim);
    EXPECT_EQ(&link.get(), &sim);

    link.set(nullptr);
    EXPECT_THROW(link.get(), std::logic_error);
}

// A code is a sum of flags, so kTop + kCentre is 10. The refused ones lack a flag of one kind,
// have two of a kind, or carry a bit that is no flag, such as the added 64.
TEST(PositionCode, IsOneHorizontalFlagPlusOneVerticalFlag) {
    struct Case {
        int code;
        bool valid;
    };
    const Case cases[] = {
        {kTop + kLeft, true},
        {kTop + kCentre, true},
        {kTop + kRight, true},
        {kMiddle + kLeft, true},
        {kMiddle + kRight, true},
        {kBottom + kLeft, true},
        {kBottom + kCentre, true},
        {kBottom + kRight, true},
        {0, false},
        {kLeft, false},
        {kTop, false},
        {kLeft + kCentre + kTop, false},
        {kTop + kBottom + kLeft, false},
        {kTop + kLeft + 64, false},
        {-1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_position(c.code), c.valid) << c.code;
}

// A default-made AdError has text as well, so a handler can print its error without first asking
// whether there is one.
TEST(AdErrorText, NamesTheErrorAndItsCodeAlsoWithoutAnError) {
    EXPECT_EQ(AdError().text(), "no error (code 0)");
    EXPECT_EQ(AdError(ErrorCode::NoFill).text(), "no fill (code 2)");
    EXPECT_EQ(AdError(ErrorCode::InitFailed).text(), "initialization failed (code 6)");
}

}  // namespace
