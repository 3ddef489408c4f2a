// The journal of the game's calls, and faults injected into them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

// It adds nothing to SimulationTest; the separate name groups these tests in the results.
class Journaling : public SimulationTest {};

// The views the operations act on. The null defaults are placeholders: the banner and native
// entries dereference them without a check, so both must be filled in before an operation runs.
struct Views {
    BannerView* banner = nullptr;
    NativeView* native = nullptr;
};

// One row of the table: the name serves both as the key to look up in the journal and as the key
// to fault, so it has to match the journal's spelling exactly. Operations on channels go through
// the simulation, those on existing views through Views.
struct Operation {
    std::string name;
    std::function<void(Simulation&, Views&)> call;
};

// Every call the game can make, by its journal name.
const std::vector<Operation>& every_operation() {
    // Built once, on the first call, and shared by both passes of the loop. The entry for creating
    // a native view is numbered 2 because the test has already made native view 1 before it runs
    // an operation.
    static const std::vector<Operation> operations = {
        {"initialize", [](Simulation& sim, Views&) { sim.initialize(); }},
        {"set_build_config", [](Simulation& sim, Views&) { sim.set_build_config({true}); }},
        {"set_gdpr_consent", [](Simulation& sim, Views&) { sim.set_gdpr_consent(true); }},
        {"set_auto_retry", [](Simulation& sim, Views&) { sim.set_auto_retry(RetryChannel::AppOpen, true); }},
        {"user_age", [](Simulation& sim, Views&) { sim.user_age(); }},
        {"banner.create", [](Simulation& sim, Views&) { sim.create_banner(BannerSize::Standard, kTop + kCentre); }},
        {"banner.load", [](Simulation&, Views& views) { views.banner->load(); }},
        {"banner.destroy", [](Simulation&, Views& views) { views.banner->destroy(); }},
        {"interstitial.load", [](Simulation& sim, Views&) { sim.interstitial().load(); }},
        {"interstitial.is_loaded", [](Simulation& sim, Views&) { sim.interstitial().is_loaded(); }},
        {"interstitial.show", [](Simulation& sim, Views&) { sim.interstitial().show(); }},
        {"rewarded.is_loaded", [](Simulation& sim, Views&) { sim.rewarded().is_loaded(); }},
        {"rewarded.show", [](Simulation& sim, Views&) { sim.rewarded().show(); }},
        {"appopen.load", [](Simulation& sim, Views&) { sim.app_open().load(); }},
        {"appopen.show", [](Simulation& sim, Views&) { sim.app_open().show(Advert{}); }},
        {"native2.create", [](Simulation& sim, Views&) { sim.create_native(kTop + kRight, 0, 0, 600, 500); }},
        {"native1.load", [](Simulation&, Views& views) { views.native->load(); }},
        {"native1.hide", [](Simulation&, Views& views) { views.native->hide(); }},
        {"native1.set_background",
         [](Simulation&, Views& views) {
             views.native->set_background_color({0, 0, 1, 1});
         }},
    };
    return operations;
}

// The simulation is not initialized before the operation, so a show has no advert to display and a
// load has no SDK ready. Even then an unfaulted call must return normally; an exception out of the
// call itself is reserved for faults.
TEST_F(Journaling, EveryOperationIsJournaledUnderItsNameAndAFaultedOneIsJournaledThenThrows) {
    for (const bool faulted : {false, true}) {
        for (const Operation& operation : every_operation()) {
            SCOPED_TRACE(operation.name + (faulted ? " faulted" : ""));
            // A new simulation for each operation and each pass keeps faults, counts and views of
            // one row from reaching the next. Its clock stands still at zero and no frame is run,
            // so what is checked is the effect of the call alone.
            Simulation fresh([] { return 0.0; }, [](std::exception_ptr) { ADD_FAILURE(); });
            // Both views have to exist before the fault is set, or the faulted banner.create would
            // already throw here instead of inside EXPECT_THROW.
            Views views{&fresh.create_banner(BannerSize::Standard, kTop + kCentre),
                        &fresh.create_native(kTop + kLeft, 0, 0, 600, 500)};
            // Taken after the views are made, because making them is journaled too. For
            // banner.create this is 1 and the call must bring it to 2; for banner.load it goes
            // from 0 to 1.
            const int before = fresh.count(operation.name);
            if (faulted) fresh.fault(operation.name);

            if (faulted)
                EXPECT_THROW(operation.call(fresh, views), SdkError);
            else
                EXPECT_NO_THROW(operation.call(fresh, views));

            EXPECT_EQ(fresh.count(operation.name), before + 1);
            // Being last in the journal shows that a faulted call is written down before it
            // throws, and that a call adds no further entry of its own after its name.
            EXPECT_EQ(fresh.journal().back(), operation.name);
        }
    }
}

// The fault comes straight out of load as an SdkError. It must not also arrive later as a
// failed_to_load event, which is why a frame well past the load latency is run and nothing may be
// heard.
TEST_F(Journaling, AFaultedCallDoesNothingElseAndOtherOperationsStillWork) {
    sim.set_fill(Channel::Banner, Fill::On);
    initialize_now();
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);
    sim.fault("banner.load");

    EXPECT_THROW(banner.load(), SdkError);
    // A fault belongs to one name, so the same view can still be destroyed after its load threw.
    EXPECT_NO_THROW(banner.destroy());
    frame_at(1.0);

    EXPECT_EQ(heard, Heard{});
    EXPECT_EQ(sim.count("banner.load"), 1);
    EXPECT_EQ(sim.count("banner.destroy"), 1);
}

// A create that throws does not use up its number. The second attempt is therefore native3 again
// and meets the same fault, which stays set after it has fired, so the count reaches 2 and native4
// is not reached.
TEST_F(Journaling, AFaultedNativeCreateStopsAtThatViewForGood) {
    sim.fault("native3.create");
    sim.create_native(kTop + kLeft, 0, 0, 600, 500);
    sim.create_native(kTop + kRight, 0, 0, 600, 500);

    EXPECT_THROW(sim.create_native(kBottom + kLeft, 0, 0, 600, 500), SdkError);
    EXPECT_THROW(sim.create_native(kBottom + kLeft, 0, 0, 600, 500), SdkError);

    EXPECT_TRUE(sim.native(2));
    EXPECT_FALSE(sim.native(3));
    EXPECT_EQ(sim.count("native3.create"), 2);
    EXPECT_EQ(sim.count("native4.create"), 0);
}

// Names are matched whole and by case, and native numbers run from 1 to 4. There is no
// rewarded.load because that channel loads by itself, and no banner.show or native1.show because a
// completed load brings a view on screen.
TEST_F(Journaling, OnlyTheNamesOfTheGamesCallsCanBeFaulted) {
    for (const char* name : {"", "banner.show", "rewarded.load", "native0.load", "native5.load", "native1.show",
                             "Initialize", "interstitial"})
        EXPECT_THROW(sim.fault(name), std::invalid_argument) << name;
    // A name is accepted before its view exists: here native4 can be faulted though no native view
    // has been made.
    for (const char* name : {"native4.create", "native4.set_background", "appopen.show"})
        EXPECT_NO_THROW(sim.fault(name)) << name;
}

TEST_F(Journaling, SubscribingObtainingChannelsAndErrorTextAreNotJournaled) {
    sim.initialized.subscribe([](bool, const AdError&) {});
    listen("interstitial", sim.interstitial());
    listen("appopen", sim.app_open());
    listen(sim.rewarded());
    EXPECT_FALSE(AdError().text().empty());

    EXPECT_EQ(sim.journal(), std::vector<std::string>{});
}

// The interstitial has no fill, so its load fails and the SDK retries it before the clock reaches
// 100. The journal still holds the one load the game asked for, and neither the viewer's actions
// nor the fill setting.
TEST_F(Journaling, SdkRetriesAndViewerActionsAreNotJournaled) {
    sim.set_auto_retry(RetryChannel::Interstitial, true);
    sim.set_fill(Channel::Rewarded, Fill::On);
    initialize_now();
    sim.interstitial().load();
    frame_at(1.0);
    // The rewarded advert began loading at initialization and was ready by the frame at 1.0, so
    // this show has something to display.
    sim.rewarded().show();
    sim.watch(ClosedFirst::No);
    sim.extra_reward();
    frame_at(100.0);

    EXPECT_EQ(sim.journal(),
              (std::vector<std::string>{"set_auto_retry", "initialize", "interstitial.load", "rewarded.show"}));
}

// A game left running for days retries its adverts without end.
TEST(JournalLength, KeepsTheLatestCallsAndCountsThemAll) {
    Journal journal;
    // Three times kKept is more than the journal may hold, so old entries must have been dropped
    // by the end of the loop.
    const int calls = 3 * static_cast<int>(Journal::kKept);
    // The remainder picks banner.load once in three calls, starting with the first. The number of
    // calls is a multiple of three, so the last one has remainder 2 and is an interstitial.load.
    for (int i = 0; i < calls; ++i) journal.call(i % 3 == 0 ? "banner.load" : "interstitial.load");
    // The length may run past kKept, up to twice that, before old entries go.
    EXPECT_LE(journal.entries().size(), 2 * Journal::kKept);
    // With at most two thirds of the calls still listed, the two counts can add up to the full
    // number only if they are kept apart from the entries.
    EXPECT_EQ(journal.count("banner.load"), calls / 3);
    EXPECT_EQ(journal.count("interstitial.load"), calls - calls / 3);
    EXPECT_EQ(journal.entries().back(), "interstitial.load");
}

}  // namespace

}  // namespace admediation::testing
