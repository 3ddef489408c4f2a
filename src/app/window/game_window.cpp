/*
 * Plays a session in a window, from opening it to the last save. play_in_window builds the window,
 * session and Player in that order and wraps Player::run between the start and the end of an
 * optional recording. Each turn of run handles the waiting events, which change the world's input,
 * then runs one step of the world on that input and draws the result. A covering advert gets
 * presses before the game does, and losing focus stops the steps while events are still handled.
 */
#include "app/window/game_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ostream>

#include "app/frame_length.h"
#include "app/game_recording.h"
#include "app/session.h"
#include "app/window/autoplay.h"
#include "app/window/devices.h"
#include "app/window/frame_drawer.h"
#include "app/window/gl_window.h"
#include "app/window/screenshot.h"
#include "app/window/sound.h"
#include "app/window/touch_holds.h"
#include "platform/prefs/pref_store.h"

namespace window {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kLongestFrame = 0.1;  // a stall is not played as one long step

// A pointer position, on the canvas and across the window (0..1, as the game reads it).
struct PointerAt {
    glm::vec2 canvas;
    glm::vec2 viewport;
};

// Everything the window holds while the game plays.
class Player {
public:
    // Keeps references to the session and window and a plain pointer to the recorder, so all three
    // must outlive the Player.
    Player(app::Session& session, GlWindow& window, Controls controls, std::optional<Autoplay> autoplay,
           app::Recorder* recorder, const Lighting& lighting)
        : session_(session),
          window_(window),
          devices_(session.world().input(), std::move(controls)),
          autoplay_(std::move(autoplay)),
          recorder_(recorder) {
        drawer_.set_lighting(lighting);
    }

    void run();
    const std::string& sound_problem() const { return sound_.problem(); }

private:
    void handle(const SDL_Event& event);
    void set_focus(bool focused);
    PointerAt pointer_at(int x, int y) const;
    PointerAt finger_at(float x, float y) const;
    void finger(const SDL_TouchFingerEvent& finger, Uint32 type);
    CanvasPlacement window_placement() const;

    app::Session& session_;
    GlWindow& window_;
    FrameDrawer drawer_;
    AdvertOverlay overlay_;
    std::optional<SDL_FingerID> primary_finger_;  // the finger that is the game's pointer
    Devices devices_;
    Sound sound_;
    std::optional<Autoplay> autoplay_;
    app::Recorder* recorder_;  // none: this game is not recorded
    bool running_ = true;
    bool focused_ = true;
};

// Uses the window's own units, the ones mouse events come in, not the drawable's pixels, which can
// differ on a high-density screen.
CanvasPlacement Player::window_placement() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    return CanvasPlacement::fit(w, h);
}

// In a 1280 by 720 window the point (320, 180) gives the viewport position (0.25, 0.25). The lower
// bound of 1 avoids a division by zero when the window has no size.
PointerAt Player::pointer_at(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    const glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
    return {CanvasPlacement::fit(w, h).to_canvas(p),
            {p.x / static_cast<float>(std::max(w, 1)), p.y / static_cast<float>(std::max(h, 1))}};
}

// SDL reports fingers as fractions of the window. Scaling them to window units sends taps through
// the same conversion as clicks, at the cost of cutting them to whole units.
PointerAt Player::finger_at(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    return pointer_at(static_cast<int>(x * static_cast<float>(w)), static_cast<int>(y * static_cast<float>(h)));
}

// Every device event goes into the next frame's input snapshot, which the game and the
// screen's controls (UiInput, in step 1) read. The first finger down is the game's pointer
// (buttons, sliders, the drag camera); every finger is a touch, holding the driving control under it.
void Player::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    engine::Input& input = session_.world().input();
    const PointerAt at = finger_at(f.x, f.y);
    // Taken before the switch, so it is false for a first finger that is only now going down; an
    // empty optional equals no id.
    const bool primary = primary_finger_ == f.fingerId;
    switch (type) {
        case SDL_FINGERDOWN:
            // A press the advert takes becomes neither pointer nor touch, so the game underneath
            // does not react to it.
            if (overlay_.take_press(session_.ads(), at.canvas)) break;
            if (!primary_finger_) {
                primary_finger_ = f.fingerId;
                input.press_pointer(at.viewport);
            }
            input.press_touch(f.fingerId, at.viewport);
            break;
        case SDL_FINGERMOTION:
            if (primary) input.move_pointer(at.viewport);
            input.move_touch(f.fingerId, at.viewport);
            break;
        // Finger up, the one other type handle passes on.
        default:
            if (primary) {
                // Moved before the release, so the pointer lets go where the finger was lifted and
                // not at its last motion event.
                input.move_pointer(at.viewport);
                input.release_pointer();
                // The next finger to go down becomes the pointer; fingers already on the screen
                // are not promoted.
                primary_finger_.reset();
            }
            input.release_touch(f.fingerId);
            break;
    }
}

void Player::set_focus(bool focused) {
    // Several events can report one change, such as focus lost and then minimized. Only the first
    // gets past here, so the recorder is told once and the sound is not paused twice.
    if (focused == focused_) return;
    focused_ = focused;
    if (recorder_) recorder_->focus_changed(focused);
    // A finger may be lifted while the window is away, with no event to tell of it; without this
    // its driving control could stay held.
    if (!focused) session_.world().input().release_all_touches();
    if (focused)
        sound_.resume();
    else
        sound_.pause();
}

// A case that returns keeps its event from the devices; one that breaks passes it on to them at
// the end.
void Player::handle(const SDL_Event& e) {
    engine::Input& input = session_.world().input();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        // A phone's app lifecycle: in the background the app may be ended without a word.
        case SDL_APP_WILLENTERBACKGROUND:
            set_focus(false);
            // Saved at once, because no later turn is certain to come.
            session_.world().checkpoint();
            return;
        case SDL_APP_TERMINATING:
            session_.world().checkpoint();
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                set_focus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                set_focus(true);
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                // Repeats are swallowed too, so holding F11 toggles once and the press does not
                // reach the devices even if a player has bound the key.
                if (!e.key.repeat) window_.toggle_fullscreen();
                return;
            }
            // The back key closes a covering advert (early: no reward), which the game does not
            // see; otherwise the game's back button answers it (UiInput).
            if (devices_.controls().for_key(e.key.keysym.sym) == Control::Back && overlay_.showing()) {
                if (!e.key.repeat) overlay_.close(session_.ads());
                return;
            }
            break;
        // Fingers come as finger events; SDL's mouse copies of them are left out.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const PointerAt at = pointer_at(e.button.x, e.button.y);
                if (overlay_.take_press(session_.ads(), at.canvas)) return;
                input.press_pointer(at.viewport);
                // The mouse is also a touch under an id of its own, so it can hold a driving
                // control as a finger does.
                input.press_touch(TouchHolds::kMouse, at.viewport);
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                input.move_pointer(pointer_at(e.button.x, e.button.y).viewport);
                input.release_pointer();
                input.release_touch(TouchHolds::kMouse);
            }
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 viewport = pointer_at(e.motion.x, e.motion.y).viewport;
                input.move_pointer(viewport);
                input.move_touch(TouchHolds::kMouse, viewport);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger, e.type);
            return;
        default:
            break;
    }
    // Reached by key presses not used above and, through the default case, by key releases and
    // gamepad events.
    devices_.handle(e);
}

// Loops until running_ is cleared by a quit event, by the app being terminated or by the game
// itself.
void Player::run() {
    engine::World& world = session_.world();
    const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    while (running_) {
        // Comes before the polling, so whatever it adds to SDL's queue is handled in this same
        // turn. Its time counts from the start of the loop.
        if (autoplay_)
            autoplay_->push_due(static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks_per_second,
                                window_placement(), SDL_GetWindowID(window_.sdl()), world);
        // The wait ends after 100 ms at the latest, so autoplay keeps getting its turns without
        // focus while the loop uses little processor time.
        SDL_Event event;
        // In the background the game only waits for the window to come back.
        if (!focused_ && SDL_WaitEventTimeout(&event, 100)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);

        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall of 2 seconds is played as 0.1, so the game falls behind the clock and does not
        // catch up.
        const double dt = std::min(static_cast<double>(now - last) / ticks_per_second, kLongestFrame);
        // Set before the focus check, so time spent in the background is dropped turn by turn and
        // not handed to the first frame after the return.
        last = now;
        if (!focused_) continue;

        // The order of a turn is docs/engine.md's "One frame, from input to the picture".
        devices_.update_tilt();
        overlay_.update(session_.ads(), dt);
        int window_width = 0, window_height = 0;
        SDL_GetWindowSize(window_.sdl(), &window_width, &window_height);
        session_.ui_input().set_screen({window_width, window_height});
        // Whole microseconds, which a recording writes down exactly.
        const std::int64_t microseconds = app::frame_microseconds(dt);
        const bool ran = world.run_frame(app::frame_seconds(microseconds));
        if (recorder_) {
            // The ending goes in ahead of the frame's own entry, since the overlay was updated
            // before the world ran.
            if (const auto ending = overlay_.take_ending()) recorder_->advert_ended(*ending);
            recorder_->screen(window_width, window_height);
            recorder_->frame(world.input(), microseconds, ran ? app::FrameRan::Yes : app::FrameRan::HeldBack);
        }
        sound_.update(world);
        // The turn is still finished, so the frame in which the game asks to quit is drawn.
        if (world.app().quit_requested()) running_ = false;

        // Drawing needs the size in pixels, whereas the game was given the size in window units
        // above.
        int width = 0, height = 0;
        window_.drawable_size(width, height);
        drawer_.draw(world, session_.ads(), overlay_, session_.ui_input().look(), width, height);
        // Read before the swap, after which the back buffer's contents are undefined.
        if (autoplay_)
            if (const std::filesystem::path shot = autoplay_->take_shot(); !shot.empty())
                save_png(read_framebuffer(width, height), shot);
        window_.swap();
    }
}

}  // namespace

// Returns 1 when the last save fails and 0 otherwise. Locals are destroyed in reverse order, so
// the player goes before the session, window and recording it points into; keep them declared in
// this order.
int play_in_window(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<Autoplay> autoplay;
    if (options.autoplay) autoplay = Autoplay::load(*options.autoplay);
    // Filled before a session exists, so it is kept and logged further down, like the problem with
    // the window's place.
    std::string unrecorded;
    std::unique_ptr<app::GameRecording> recording = options.record
                                                        ? std::make_unique<app::GameRecording>(*options.record)
                                                        : app::GameRecording::last_game(unrecorded);
    app::SessionOptions session_options;
    session_options.assets = options.assets;
    session_options.prefs_file = options.prefs_file ? *options.prefs_file : prefs::PrefStore::default_location();
    const LoadedPlace last_place = options.place_file ? read_window_place(*options.place_file) : LoadedPlace{};
    GlWindow window("Boulevard", last_place.place, kWidth, kHeight, Visibility::Shown, VideoDriver::Default,
                    options.gl);
    app::Session session(session_options);
    session.log().info(window.describe());
    if (!last_place.problem.empty()) session.log().warning(last_place.problem);
    // A player's network has adverts to give.
    for (const auto channel :
         {admediation::Channel::Banner, admediation::Channel::Interstitial, admediation::Channel::Rewarded,
          admediation::Channel::AppOpen, admediation::Channel::Native})
        session.ads().set_fill(channel, admediation::Fill::On);
    LoadedControls controls = options.controls_file ? load_controls(*options.controls_file) : LoadedControls{};
    if (!controls.problem.empty()) session.log().warning(controls.problem);
    // A null recorder means the game is not recorded, which may happen even without an explicit
    // choice, as last_game can return nothing.
    Player player(session, window, std::move(controls.controls), std::move(autoplay),
                  recording ? &recording->recorder() : nullptr, lighting_of(options.light));
    if (!player.sound_problem().empty()) session.log().warning(player.sound_problem());
    if (!unrecorded.empty()) session.log().warning(unrecorded);
    // Begins before the session starts, so the recording covers the game from its first step.
    if (recording) recording->begin(session);
    session.start();
    player.run();
    session.world().checkpoint();
    // A failure here only logs a warning; the window's place does not affect the exit code.
    if (options.place_file)
        if (const std::string problem = write_window_place(*options.place_file, window.place()); !problem.empty())
            session.log().warning(problem);
    // The recording ends on the state the game is left in, before the last save is tried.
    if (recording) recording->finish(session, err);
    if (!session.save_before_exit(err)) return 1;
    out << "boulevard play: progress saved to " << session_options.prefs_file->string() << '\n';
    return 0;
}

}  // namespace window
