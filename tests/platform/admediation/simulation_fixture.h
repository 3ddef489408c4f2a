/*
 * Gives the mediation tests a shared base in which events run from the simulation through
 * subscribed handlers into one list of text. A test subscribes with a listen overload, makes the
 * game's calls, moves the clock with frame_at and compares what take_heard returns. Events wait
 * inside the simulation until deliver_events, so the list does not grow between frames. An
 * exception thrown in a handler is passed to the simulation's failure callback and ends up in a
 * second list, which must be empty when the test ends.
 */
#pragma once
// A simulation on a clock the test moves by hand, writing down every event the game would
// hear, as short text, in the order it hears them.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/admediation/simulation.h"

namespace admediation::testing {

using Heard = std::vector<std::string>;

class SimulationTest : public ::testing::Test {
protected:
    // A test that makes handlers throw on purpose takes its failures out of the list.
    void TearDown() override { EXPECT_EQ(handler_failures, std::vector<std::string>{}); }

    // The simulation reads this through its clock callback. A test may set it directly to make a
    // request at a later time without delivering what has come due.
    double now = 0.0;
    Heard heard;
    std::vector<std::string> handler_failures;
    // Declared after the clock and both lists because its callbacks use them through this: members
    // are built in this order and destroyed in reverse, so the simulation goes first.
    Simulation sim{[this] { return now; },
                   [this](std::exception_ptr failure) {
                       try {
                           // Rethrowing is how the message is got out of an exception_ptr.
                           // Something thrown that is not a std::exception is not caught here and
                           // leaves the callback.
                           std::rethrow_exception(failure);
                       } catch (const std::exception& error) {
                           handler_failures.emplace_back(error.what());
                       }
                   }};

    // One frame's step 1 at `time`.
    void frame_at(double time) {
        // The time must be set first, as delivery uses the clock to decide which loads are due.
        now = time;
        sim.deliver_events();
    }
    // What was heard since the last take.
    Heard take_heard() { return std::exchange(heard, {}); }

    // Delivers once without moving the clock, so loads that start at initialization are timed from
    // the moment of this call: called at 10.0, the first rewarded load is due at 10.2.
    void initialize_now() {
        sim.initialize();
        frame_at(now);
    }

    // The error text is written on success too, where a default AdError reads "no error (code 0)".
    void listen_initialized() {
        sim.initialized.subscribe([this](bool success, const AdError& error) {
            heard.push_back(std::string("initialized ") + (success ? "true" : "false") + ": " + error.text());
        });
    }

    // The name is copied into the handlers, since they run long after this call has returned. It
    // starts each line, so two channels can share the list and still be told apart.
    void listen(const std::string& name, FullScreenEvents& events) {
        events.loaded.subscribe([this, name](Advert) { heard.push_back(name + " loaded"); });
        events.load_failed.subscribe(
            [this, name](Advert, const AdError& error) { heard.push_back(name + " load_failed: " + error.text()); });
        events.opened.subscribe([this, name](Advert) { heard.push_back(name + " opened"); });
        events.open_failed.subscribe(
            [this, name](Advert, const AdError& error) { heard.push_back(name + " open_failed: " + error.text()); });
        events.closed.subscribe([this, name](Advert) { heard.push_back(name + " closed"); });
    }

    // Takes no name because a simulation has a single rewarded channel. Its loads have no event to
    // subscribe to here, so they leave no trace in heard.
    void listen(RewardedChannel& rewarded) {
        rewarded.opened.subscribe([this] { heard.emplace_back("rewarded opened"); });
        rewarded.closed.subscribe([this] { heard.emplace_back("rewarded closed"); });
        rewarded.received_reward.subscribe([this] { heard.emplace_back("rewarded reward"); });
        rewarded.error.subscribe([this](const AdError& error) { heard.push_back("rewarded error: " + error.text()); });
    }

    void listen(const std::string& name, BannerView& view) {
        // Each event passes the view it came from, and it must be the very object subscribed to,
        // compared by address. A mismatch throws before the line is written; the simulation hands
        // the exception to the failure callback and TearDown then fails the test.
        const auto check = [&view](BannerView& passed) {
            if (&passed != &view) throw std::logic_error("event passed another banner view");
        };
        view.loaded.subscribe([this, name, check](BannerView& passed) {
            check(passed);
            heard.push_back(name + " loaded");
        });
        view.failed_to_load.subscribe([this, name, check](BannerView& passed, const AdError& error) {
            check(passed);
            heard.push_back(name + " failed_to_load: " + error.text());
        });
        view.opened.subscribe([this, name, check](BannerView& passed) {
            check(passed);
            heard.push_back(name + " opened");
        });
        view.failed_to_open.subscribe([this, name, check](BannerView& passed, const AdError& error) {
            check(passed);
            heard.push_back(name + " failed_to_open: " + error.text());
        });
        view.closed.subscribe([this, name, check](BannerView& passed) {
            check(passed);
            heard.push_back(name + " closed");
        });
    }

    // The same identity check as for banners, with the two load outcomes as the only events
    // listened to. Whether a native view is on screen has to be read from the simulation.
    void listen(const std::string& name, NativeView& view) {
        const auto check = [&view](NativeView& passed) {
            if (&passed != &view) throw std::logic_error("event passed another native view");
        };
        view.loaded.subscribe([this, name, check](NativeView& passed) {
            check(passed);
            heard.push_back(name + " loaded");
        });
        view.failed_to_load.subscribe([this, name, check](NativeView& passed, const AdError& error) {
            check(passed);
            heard.push_back(name + " failed_to_load: " + error.text());
        });
    }
};

// These repeat the exact output of AdError::text, so rewording an error there means changing them
// here. Being inline, they can sit in a header that several test files include.
inline const std::string kNoFill = "no fill (code 2)";
inline const std::string kNotInitialized = "not initialized (code 1)";
inline const std::string kNotLoaded = "no advert loaded (code 3)";
inline const std::string kShowFailed = "advert failed to show (code 4)";
inline const std::string kAlreadyShowing = "another advert is on screen (code 5)";

}  // namespace admediation::testing
