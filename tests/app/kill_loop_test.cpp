// `boulevard run --prefs` killed with SIGKILL at random moments while every step of its script
// writes a rewarded credit and both volume sliders in one frame: after each kill the store
// opens clean and holds whole frames only.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "app_files.h"
#include "platform/prefs/pref_store.h"
#include "support/integrity.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 24;
constexpr int kSteps = 5000;        // more than a run gets through before its kill
constexpr int kReward = 2500;       // what "rwdCar1" pays
constexpr int kLongestRunMs = 300;  // after the steps begin

// The slider value of step k (from 1): a new value at each step, for a hundred steps.
float slider_at(int k) { return static_cast<float>(k % 97 + 1) / 100.0f; }

std::string script() {
    std::string text = "ads fill rewarded on\nwait 2\nclick Canvas/MainMenu/Settings\n";
    char value[16];
    for (int k = 1; k <= kSteps; ++k) {
        std::snprintf(value, sizeof value, "%g", slider_at(k));
        text += std::string("slide SoundsAll.SoundSlider ") + value + "\nslide ButtonSounds.SoundSlider " + value +
                "\ncall CustomADS.rewardedload \"rwdCar1\"\nads watch\nframes 1\nwait 0.25\n";
    }
    return text;
}

// The log line of the first step's reward: the steps have begun.
constexpr std::string_view kStepsBegun = "Rewarded ad received reward";

// Runs the game on STORE with SCRIPT and kills it RUN_FOR after its steps begin, unless it
// ended before. True when it was killed.
bool run_and_kill(const fs::path& store, const fs::path& script, const fs::path& log,
                  std::chrono::milliseconds run_for) {
    fs::remove(log);
    std::string program = BOULEVARD_EXECUTABLE, run = "run", quiet = "--quiet", prefs = "--prefs", log_option = "--log";
    std::string store_text = store.string(), script_text = script.string(), log_text = log.string();
    char* argv[] = {program.data(),    run.data(),      quiet.data(),       prefs.data(), store_text.data(),
                    log_option.data(), log_text.data(), script_text.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    bool ended = false;
    // The log is written line by line; a run that has not begun its steps in a minute is stuck.
    for (int polls = 0; polls < 30000 && !ended; ++polls) {
        if (app_test::read_text(log).find(kStepsBegun) != std::string::npos) {
            std::this_thread::sleep_for(run_for);
            break;
        }
        ended = waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (WIFSIGNALED(status)) return true;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run ended by itself, and not well";
    return false;
}

TEST(KillLoop, EveryKillLeavesASoundStoreOfWholeFrames) {
    app_test::Folder folder;
    const fs::path store = folder.path() / "prefs.sqlite3";
    const fs::path steps = folder.write("steps.scn", script());
    const fs::path log = folder.path() / "log.txt";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> run_ms(0, kLongestRunMs);

    int cash_before = 0, kills = 0, steps_saved = 0, kills_mid_script = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool killed = run_and_kill(store, steps, log, std::chrono::milliseconds(run_ms(random)));
        kills += killed;
        if (!fs::exists(store)) continue;  // killed before the store was made

        ASSERT_EQ(support::integrity_of(store), "ok");
        const auto saved = prefs::PrefStore::open(store);
        ASSERT_FALSE(saved->notice()) << *saved->notice();
        const int cash = saved->get_int("scoretext");
        ASSERT_EQ((cash - cash_before) % kReward, 0) << "cash " << cash;
        const int k = (cash - cash_before) / kReward;  // steps this run saved
        ASSERT_GE(k, 0);
        if (k > 0) {
            // The sliders of the same step as the credit: no frame saved in part.
            EXPECT_FLOAT_EQ(saved->get_float("soundvolume"), slider_at(k)) << "after " << k << " steps";
            EXPECT_FLOAT_EQ(saved->get_float("musicvolume"), slider_at(k)) << "after " << k << " steps";
            kills_mid_script += killed && k < kSteps;
        }
        EXPECT_EQ(saved->get_float("soundvolume"), saved->get_float("musicvolume"));
        steps_saved += k;
        cash_before = cash;
    }
    std::cout << "kill loop: " << kills << " kills in " << kRounds << " runs, " << kills_mid_script
              << " in the middle of the steps, " << steps_saved << " steps saved\n";
    EXPECT_GT(kills_mid_script, 0) << "no kill landed while the script was writing";
}

}  // namespace
