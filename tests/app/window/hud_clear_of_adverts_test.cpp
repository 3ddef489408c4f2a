// Nothing the player must read sits under an advert or another label: every screen of
// the game, reached as a player reaches it with every advert channel filled, is laid out
// clear of the banner and native views where the ad code puts them, and of itself.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/window/advert_layer.h"
#include "app/window/canvas_layout.h"
#include "frontend/scene_names.h"
#include "platform/vehiclekit/touch_control.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

// What the player reads or presses: labels, buttons, sliders, driving controls, and
// gauges (an image with a `Fill` child, such as the life bar).
bool player_reads(const engine::GameObject& object) {
    if (const auto* text = object.get_component<engine::Text>();
        text && text->is_active_and_enabled() && !text->text.empty())
        return true;
    if (object.get_component<engine::Button>() || object.get_component<engine::Slider>() ||
        object.get_component<vehiclekit::TouchControl>() || object.get_component<engine::Arrow>() ||
        object.get_component<engine::Spinner>())
        return true;
    for (const auto& child : object.children())
        if (child->name() == window::kSliderFill && object.get_component<engine::Image>()) return true;
    return false;
}

bool overlap(const window::CanvasRect& a, const window::CanvasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const window::CanvasRect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

// A panel that dims or hides what was drawn before it under it (a dialog's backdrop, a
// loading screen, a side panel): what lies under it is not read while it shows.
bool opaque(const engine::GameObject& object) {
    const auto* image = object.get_component<engine::Image>();
    return image && image->is_active_and_enabled() && image->color.a >= 0.5f;
}

bool contains(const window::CanvasRect& outer, const window::CanvasRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A widget and the parts inside it (a button's badge, a bar's fill) make one element.
bool nested(const std::string& a, const std::string& b) {
    const auto under = [](const std::string& outer, const std::string& inner) {
        return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
    };
    return under(a, b) || under(b, a);
}

struct Element {
    std::string path;
    window::CanvasRect rect;
};

// Fails for each element under a shown advert view; returns how many views were shown.
int expect_clear_of_adverts(ScreenGame& game) {
    std::vector<window::AdvertView> views;
    window::visit_shown_advert_views(game.session().ads(),
                                     [&](const window::AdvertView& view) { views.push_back(view); });
    std::vector<Element> read;
    window::walk_canvas(game.world(), [&](engine::GameObject& object, const window::CanvasRect& rect) {
        if (opaque(object))
            std::erase_if(read,
                          [&](const Element& e) { return contains(rect, e.rect) && !nested(e.path, object.path()); });
        if (player_reads(object)) read.push_back({object.path(), rect});
    });
    for (std::size_t i = 0; i < read.size(); ++i)
        for (std::size_t j = i + 1; j < read.size(); ++j)
            if (overlap(read[i].rect, read[j].rect) && !nested(read[i].path, read[j].path))
                ADD_FAILURE() << read[i].path << " " << describe(read[i].rect) << " and " << read[j].path << " "
                              << describe(read[j].rect) << " overlap";
    for (const Element& element : read)
        for (const window::AdvertView& view : views)
            EXPECT_FALSE(overlap(element.rect, view.rect))
                << element.path << " " << describe(element.rect) << " lies under the "
                << (view.kind == window::AdvertView::Kind::Banner ? "banner " : "native view ") << describe(view.rect);
    return static_cast<int>(views.size());
}

engine::GameObject& object_at(ScreenGame& game, const std::string& path) {
    engine::GameObject* object = game.world().active_scene().find(path);
    if (!object) object = game.world().kept_scene().find(path);
    if (!object) throw std::runtime_error(path + " is in no scene");
    return *object;
}

void set_shown(ScreenGame& game, const std::string& path, bool shown) {
    object_at(game, path).set_active(shown);
    game.frames(1);
}

struct Screen {
    const char* name;
    int adverts;                             // views the ad code shows on it: the banner, and natives with some panels
    std::function<void(ScreenGame&)> reach;  // from the screen before it
};

// A new player's road through the game, one screen after the other.
const std::vector<Screen>& road() {
    static const std::vector<Screen> screens = {
        {"splash", 1, [](ScreenGame& g) { g.frames(60); }},
        {"main menu", 1, [](ScreenGame& g) { g.until_scene(std::string(scenes::garage)), g.frames(2); }},
        {"settings", 3,
         [](ScreenGame& g) {
             g.click("Canvas/MainMenu/Settings");
             g.frames(30);  // the native views load
         }},
        {"exit dialog", 1,
         [](ScreenGame& g) {
             g.click("Canvas/SettingsPanel/Box/Close");
             g.click("Canvas/MainMenu/Exit");
         }},
        {"garage", 1,
         [](ScreenGame& g) {
             g.click("Canvas/ExitPanel/Box/No");
             g.click("Canvas/MainMenu/Play");
         }},
        {"a locked vehicle", 1, [](ScreenGame& g) { g.click("Canvas/CarSelection/Next"); }},
        {"buying it", 1, [](ScreenGame& g) { g.click("Canvas/CarSelection/LockPanel/Buy"); }},
        {"not enough cash", 1, [](ScreenGame& g) { g.click("Canvas/BuyVehiclePanel/Box/Yes"); }},
        {"customising", 1,
         [](ScreenGame& g) {
             g.click("Canvas/NotEnoughCash/Box/Ok");
             g.click("Canvas/CarSelection/Previous");
             g.click("Canvas/CarSelection/SelectControls/Customize");
         }},
        {"paint", 1, [](ScreenGame& g) { g.click("Canvas/CarSelection/Customize0/Paint"); }},
        {"paint to buy", 1, [](ScreenGame& g) { g.click("Canvas/CarSelection/Colors0/Green/Lock"); }},
        {"drivers", 1,
         [](ScreenGame& g) {
             g.click("Canvas/GreenBuyPanel/Box/No");
             g.click("Canvas/CarSelection/Colors0/Back");
             g.click("Canvas/CarSelection/Customize0/Done");
             g.click("Canvas/CarSelection/SelectControls/Select");
         }},
        {"a driver to buy", 1, [](ScreenGame& g) { g.click("Canvas/CharacterControls/Next"); }},
        {"loading the modes", 1,
         [](ScreenGame& g) {
             g.click("Canvas/CharacterControls/Previous");
             g.click("Canvas/CharacterControls/Select");
         }},
        {"modes", 1, [](ScreenGame& g) { g.frames(3 * 60); }},
        {"steering", 1, [](ScreenGame& g) { g.click("Canvas/ModeSelection/Traffic"); }},
        {"loading the drive", 1, [](ScreenGame& g) { g.click("Canvas/Controls/Touch"); }},
        {"the first second of the drive", 1,
         [](ScreenGame& g) {
             g.until_scene(std::string(scenes::gameplay), 12 * 60);
             g.frames(30);
         }},
        {"ten seconds in", 1, [](ScreenGame& g) { g.frames(10 * 60); }},
        {"a bonus", 1,
         [](ScreenGame& g) {
             set_shown(g, "BonusCounter/Dollar", true);
             object_at(g, "BonusCounter/BonusText").get_component<engine::Text>()->set_enabled(true);
         }},
        {"paused", 1, [](ScreenGame& g) { g.click("Canvas/Pause"); }},
        {"mission complete", 1,
         [](ScreenGame& g) {
             g.click("Canvas/PausePanel/Resume");
             set_shown(g, "Canvas/MissionComplete", true);
         }},
        {"out of life", 1,
         [](ScreenGame& g) {
             set_shown(g, "Canvas/MissionComplete", false);
             set_shown(g, "Canvas/LifeOver", true);
         }},
        {"level failed", 1,
         [](ScreenGame& g) {
             set_shown(g, "Canvas/LifeOver", false);
             set_shown(g, "Canvas/LevelFailed", true);
         }},
        {"leaving the level", 1, [](ScreenGame& g) { g.click("Canvas/LevelFailed/Box/Restart"); }},
    };
    return screens;
}

TEST(HudClearOfAdverts, EveryScreenOfTheGameAndOfItself) {
    ScreenGame game;
    for (const auto channel : {admediation::Channel::Banner, admediation::Channel::Native})
        game.session().ads().set_fill(channel, admediation::Fill::On);
    for (const Screen& screen : road()) {
        SCOPED_TRACE(screen.name);
        screen.reach(game);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(expect_clear_of_adverts(game), screen.adverts) << "advert views shown";
    }
}

}  // namespace
}  // namespace window_test
