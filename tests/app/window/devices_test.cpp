// Keyboard and gamepad events as the game's keys, and the tilt emulated by keys.
#include "app/window/devices.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Starting from a zeroed event, it sets only the type, state and keycode; scancode, modifiers and
// the repeat count stay 0.
SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    return e;
}

// SDL gives an axis value as a signed 16-bit number: a stick runs from -32768 to 32767 with up and
// left negative, a trigger from 0 to 32767.
SDL_Event axis(SDL_GameControllerAxis which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(which);
    e.caxis.value = value;
    return e;
}

SDL_Event pad_button(SDL_GameControllerButton which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(which);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

class Devices : public ::testing::Test {
protected:
    // What the game sees in the next frame.
    bool held(Key k) {
        // Each call starts another frame, so two calls in one test look at two successive frames,
        // not twice at the same one.
        input.begin_frame();
        return input.key_held(k);
    }
    engine::Input input;
    // Declared after `input`, because members are constructed in declaration order and this one is
    // handed `input`.
    window::Devices devices{input, window::Controls::defaults()};
};

TEST_F(Devices, KeyboardAndGamepadDriveTheSameKeys) {
    struct Step {
        SDL_Event event;
        Key key;
        bool held;
    };
    // The rows share one fixture, so their order matters: the stick at -3000 shows a release only
    // because the row before left it at -20000. Escape is pressed by one keyboard key and lifted
    // by another, so the two count as a single hold.
    const Step steps[] = {
        {key(SDLK_LEFT, true), Key::Left, true},
        {key(SDLK_LEFT, false), Key::Left, false},
        {key(SDLK_d, true), Key::Right, true},  // both keys of a control hold its one key
        {key(SDLK_ESCAPE, true), Key::Escape, true},
        {key(SDLK_AC_BACK, false), Key::Escape, false},  // the phone's back key is Escape too
        {axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), Key::Left, true},
        {axis(SDL_CONTROLLER_AXIS_LEFTX, -3000), Key::Left, false},  // inside the dead zone
        {axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Key::Right, true},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), Key::Up, true},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), Key::Down, true},
        {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0), Key::Down, false},
        {pad_button(SDL_CONTROLLER_BUTTON_A, true), Key::Space, true},
        {pad_button(SDL_CONTROLLER_BUTTON_START, true), Key::Escape, true},
        {pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), Key::Down, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::key_name(s.key));
        // Releases and movements inside the dead zone must also be reported as handled, not just
        // presses.
        EXPECT_TRUE(devices.handle(s.event));
        EXPECT_EQ(held(s.key), s.held);
    }
}

// Unlike two keys of the keyboard, keyboard and gamepad hold a key independently: the pad's
// release leaves Left down until the keyboard's own release.
TEST_F(Devices, AKeyHeldByBothIsUpOnlyWhenBothLetGo) {
    devices.handle(key(SDLK_LEFT, true));
    devices.handle(pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    devices.handle(pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    EXPECT_TRUE(held(Key::Left));
    devices.handle(key(SDLK_LEFT, false));
    EXPECT_FALSE(held(Key::Left));
}

TEST_F(Devices, WithoutAnAccelerometerTheSteeringKeysTilt) {
    if (devices.has_accelerometer()) GTEST_SKIP() << "this machine has an accelerometer";
    devices.handle(key(SDLK_RIGHT, true));
    devices.handle(key(SDLK_w, true));
    // Tilt is worked out from the keys held now and read after `begin_frame`, so the order is
    // handle, update, begin.
    devices.update_tilt();
    input.begin_frame();
    EXPECT_GT(input.tilt().x, 0.0f);
    EXPECT_GT(input.tilt().y, 0.0f);
    // W stays down; Right must go up before A goes down, or the two would pull x in opposite
    // directions.
    devices.handle(key(SDLK_RIGHT, false));
    devices.handle(key(SDLK_a, true));
    devices.update_tilt();
    input.begin_frame();
    EXPECT_LT(input.tilt().x, 0.0f);
}

TEST(DevicesRemapped, PressTheKeysOfTheirControls) {
    engine::Input input;
    // Built without the fixture, which uses the default controls. Remapping changes what presses a
    // control, not the game key it gives: handbrake still arrives as Space, accelerate as Up.
    window::Devices devices{
        input, window::Controls::parse(R"({"keyboard": {"handbrake": ["J"]}, "gamepad": {"accelerate": ["lefty-"]}})",
                                       "controls.json")};
    devices.handle(key(SDLK_j, true));
    devices.handle(key(SDLK_SPACE, true));  // bound to nothing now
    devices.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, -20000));
    devices.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    input.begin_frame();
    EXPECT_TRUE(input.key_held(Key::Space));
    EXPECT_TRUE(input.key_held(Key::Up));
    // The space bar and the right trigger, at 30000, are still down here, so Space and Up going up
    // proves that neither holds them any more.
    devices.handle(key(SDLK_j, false));
    devices.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    input.begin_frame();
    EXPECT_FALSE(input.key_held(Key::Space));
    EXPECT_FALSE(input.key_held(Key::Up));
}

TEST_F(Devices, OtherEventsAreNotTheirs) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(devices.handle(motion));
}

}  // namespace
