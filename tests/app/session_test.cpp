// Each session is a new game: what the last one left in class-wide fields is gone.
#include "app/session.h"

#include <gtest/gtest.h>

#include "gameplay/random_mission.h"

namespace {

TEST(Session, StartsEveryGameWithTheClassWideFieldsAsTheProgramStartedThem) {
    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    {
        app::Session earlier(options);
        randomMission::missionNo = 3;
        randomMission::chkPointNo = 4;
        randomMission::isCompleted = true;
    }
    app::Session next(options);
    EXPECT_EQ(randomMission::missionNo, 0);
    EXPECT_EQ(randomMission::chkPointNo, 0);
    EXPECT_FALSE(randomMission::isCompleted);
}

}  // namespace
