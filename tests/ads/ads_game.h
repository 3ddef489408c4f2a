#pragma once
// The game on the shipped assets, with the advert network set up by the test before the
// splash opens, as the `ads` lines at the top of a scenario do.
#include <gtest/gtest.h>

#include <string_view>

#include "ads/custom_ads.h"
#include "app/session.h"

namespace ads_test {

// The shipped assets, a fresh store, the log kept in memory only.
inline app::SessionOptions quiet_game() {
    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    return options;
}

class AdsGame : public ::testing::Test {
protected:
    admediation::Simulation& sdk() { return session.ads(); }
    CustomADS& ads() { return *CustomADS::instance; }

    // Opens the splash (frame 0, the ad manager starts), then runs `frames` frames.
    void start(int frames) {
        session.start();
        run(frames);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) session.world().run_frame();
    }
    int logged(std::string_view line) {
        int n = 0;
        for (const engine::LogLine& l : session.log_lines().lines()) n += l.text == line;
        return n;
    }

    app::Session session{quiet_game()};
};

}  // namespace ads_test
