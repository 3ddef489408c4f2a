// A game played on the window's input path at an uneven frame rate, recorded, then
// replayed twice by the runner: both replays end where the game did, to the last bit.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <random>
#include <sstream>

#include "app/frame_length.h"
#include "app/recorder.h"
#include "app/recording_format.h"
#include "app/scenario/advert_words.h"
#include "app/scenario/format.h"
#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "app/window/canvas_layout.h"
#include "app_files.h"
#include "platform/engine/physics.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

using app_test::Folder;

// Where a game ended, bit for bit.
struct Ending {
    std::string scene;
    std::uint64_t frames = 0;
    double game_time = 0, real_time = 0;
    glm::vec3 vehicle_position{0.0f}, vehicle_velocity{0.0f};
    glm::quat vehicle_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // All saved entries as text, one to a line, so that a single comparison covers keys, types and
    // values.
    std::string prefs;

    // Compares the numbers exactly, with no tolerance, so a replay that drifts by one rounding
    // step counts as different.
    bool operator==(const Ending&) const = default;
};

Ending ending_of(app::Session& session) {
    engine::World& world = session.world();
    Ending e;
    e.scene = world.active_scene().name();
    e.frames = world.time().frame;
    e.game_time = world.time().game_time;
    e.real_time = world.time().real_time;
    // Without a player vehicle the three vehicle fields keep their defaults, so the ending of a
    // game in the menus can be taken too.
    if (vehiclekit::VehicleController* car = vehiclekit::VehicleKit::of(world).player_vehicle().get()) {
        e.vehicle_position = car->game_object().world_position();
        e.vehicle_rotation = car->game_object().world_rotation();
        e.vehicle_velocity = car->game_object().get_component<engine::Rigidbody>()->velocity;
    }
    for (const auto& entry : session.prefs().entries()) e.prefs += scenario::pref_words(entry) + "\n";
    return e;
}

// Used for the game and for both replays, so they start alike. The replays set no fill or prefs of
// their own; those must come from the recording.
app::SessionOptions quiet_session() {
    app::SessionOptions o;
    o.assets = app::default_assets();
    o.echo_log = false;
    return o;
}

// A player on the window's path: presses at the middle of what the screen shows, keys
// down and up, adverts closed, and frames of 8 to 40 ms as a busy machine runs them.
class Player {
public:
    Player(app::Session& session, app::Recorder& recorder) : session_(session), recorder_(recorder) {}

    // Runs frames until the given real time has passed, or returns early once an advert covers the
    // game; the caller must then call end_advert() before it can go on.
    void play(double seconds) {
        for (const double until = session_.world().time().real_time + seconds;
             session_.world().time().real_time < until || session_.ads().covered();) {
            // The length is a whole number of microseconds, and the world and the recorder are
            // given the same one, so a replay can work out exactly the same frame length.
            const std::int64_t microseconds = std::uniform_int_distribution<std::int64_t>(8000, 40000)(random_);
            if (session_.ads().covered()) return;  // the player looks at the advert
            const bool ran = session_.world().run_frame(app::frame_seconds(microseconds));
            recorder_.frame(session_.world().input(), microseconds, ran ? app::FrameRan::Yes : app::FrameRan::HeldBack);
        }
    }
    void tap(const std::string& path) {
        std::optional<glm::vec2> middle;
        window::walk_canvas(session_.world(), [&](engine::GameObject& object, const window::CanvasRect& rect) {
            // Takes the first object shown with this path and ignores later ones.
            if (!middle && object.path() == path) middle = glm::vec2(rect.x + rect.width / 2, rect.y + rect.height / 2);
        });
        ASSERT_TRUE(middle) << path << " is not shown";
        // The pointer is given as a fraction of the canvas, so the middle of the canvas is (0.5,
        // 0.5).
        const glm::vec2 at = *middle / glm::vec2(engine::kCanvasWidth, engine::kCanvasHeight);
        session_.world().input().press_pointer(at);
        // Frames must run between press and release, or the game and the recording would not see
        // the pointer down.
        play(0.05);
        session_.world().input().release_pointer();
        play(0.2);
    }
    // Changes only the input state; the change is recorded with the next frame, so a call needs a
    // play() after it.
    void key(engine::Key key, bool down) {
        if (down)
            session_.world().input().press_key(key);
        else
            session_.world().input().release_key(key);
    }
    void end_advert(app::AdvertEnd how) {
        ASSERT_TRUE(session_.ads().covered());
        // A covered game runs no frame; the window still counts them.
        for (int i = 0; i < 30; ++i) recorder_.frame(session_.world().input(), 16667, app::FrameRan::HeldBack);
        if (how == app::AdvertEnd::Watched)
            session_.ads().watch(admediation::ClosedFirst::No);
        else
            session_.ads().close();
        recorder_.advert_ended(how);
    }

private:
    app::Session& session_;
    app::Recorder& recorder_;
    // A fixed seed gives the same uneven frame lengths in each run of the test.
    std::mt19937 random_{21};
};

TEST(RecordedGame, ReplaysToTheSameEndTwiceAtAnUnevenFrameRate) {
    Folder folder;
    const auto file = folder.path() / "game.scn";
    Ending played;
    {
        // The block closes the recording and the session before the file is read back; only the
        // ending outlives it.
        app::Session session(quiet_session());
        for (const auto& [word, channel] : scenario::kChannelWords)
            session.ads().set_fill(channel, admediation::Fill::On);
        session.prefs().set_int("scoretext", 3000);
        app::RecordingFile recording(file);
        app::Recorder recorder(recording);
        // begin() follows the fills and the cash, which it writes down, and precedes start(), so
        // the recording covers the game from its first frame.
        recorder.begin(app::origin_here(app::default_assets()), session.ads(), session.prefs());
        session.start();
        Player player(session, recorder);
        player.play(1.0);
        player.end_advert(app::AdvertEnd::ClosedEarly);  // the app-open advert
        player.play(3.0);
        player.tap("Canvas/MainMenu/Play");
        player.tap("Canvas/CarSelection/Next");
        player.tap("Canvas/CarSelection/LockPanel/Buy");
        player.tap("Canvas/BuyVehiclePanel/Box/Yes");  // vehicle 1 for 2500 of the 3000 saved
        player.tap("Canvas/CarSelection/SelectControls/Select");
        player.tap("Canvas/CharacterControls/Select");
        player.play(3.5);
        player.tap("Canvas/ModeSelection/Traffic");
        // Whether an advert covers the game here is left open; if one does, it has to be ended or
        // the next play() would return at once.
        if (session.ads().covered()) player.end_advert(app::AdvertEnd::Watched);
        player.play(0.5);
        player.tap("Canvas/Controls/Touch");
        player.play(11.0);
        ASSERT_EQ(session.world().active_scene().name(), "final");
        // Up is held through both stretches, 1.5 + 2.5 = 4 seconds, and Right only through the
        // first, so the drive has a turn in it and the rotation is put to the test.
        player.key(engine::Key::Up, true);
        player.key(engine::Key::Right, true);
        player.play(1.5);
        player.key(engine::Key::Right, false);
        player.play(2.5);
        player.key(engine::Key::Up, false);
        player.play(1.0);
        recorder.end(session.world(), session.ads(), session.prefs());
        played = ending_of(session);
    }
    // Guards against an empty success: with no vehicle the position would be zero in the game and
    // in the replays, and they would agree.
    ASSERT_GT(glm::length(played.vehicle_position), 1.0f) << "the car should have been driven";
    const scenario::Script script = scenario::read_script(file);
    ASSERT_FALSE(script.cut);
    // The second replay, in a new session, shows that the first left nothing behind that changes
    // the result.
    for (int replay = 1; replay <= 2; ++replay) {
        app::Session session(quiet_session());
        std::ostringstream out, err;
        scenario::Runner runner(session, out);
        EXPECT_EQ(scenario::play_script(script, runner, err), 0) << err.str();
        EXPECT_TRUE(ending_of(session) == played) << "replay " << replay;
    }
}

}  // namespace
