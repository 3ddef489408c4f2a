/*
 * Prints the state of the game as text: the scene, the active UI objects and the advert views,
 * with saved preferences as a separate dump. show walks the kept scene and then the active one
 * through show_tree, which appends widgets_of to each UI object's name. The advert helpers turn
 * simulation state into the words used in that output.
 */
#include "app/scenario/show.h"

#include <ostream>

#include "app/scenario/format.h"
#include "platform/admediation/simulation.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"

namespace scenario {

namespace {

bool is_ui(const engine::GameObject& o) {
    return o.get_component<engine::UiRect>() || o.get_component<engine::Canvas>();
}

// Each part starts with two spaces and is added only when its widget is there, so an object with
// none gives an empty string.
std::string widgets_of(const engine::GameObject& o) {
    std::string line;
    // A disabled label is not drawn, so a player does not see it.
    if (const auto* text = o.get_component<engine::Text>(); text && text->enabled())
        line += "  text " + quote(text->text);
    if (const auto* button = o.get_component<engine::Button>())
        line += button->interactable ? "  [button]" : "  [button, not interactable]";
    if (const auto* slider = o.get_component<engine::Slider>()) line += "  slider " + format_number(slider->value());
    // A completely filled image prints nothing; only a partial fill, such as 0.5, tells the reader
    // something.
    if (const auto* image = o.get_component<engine::Image>(); image && image->fill_amount() < 1.0f)
        line += "  fill " + format_number(image->fill_amount());
    return line;
}

void show_tree(const engine::GameObject& o, int depth, std::ostream& out) {
    // An inactive object ends the walk here, which leaves out its whole subtree.
    if (!o.active_in_hierarchy()) return;
    const bool ui = is_ui(o);
    // Depth 0 is indented by two spaces, depth 1 by four.
    if (ui) out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << o.name() << widgets_of(o) << '\n';
    // An object that is not UI prints no line and adds no depth, so its UI descendants line up as
    // if it were absent.
    for (const auto& child : o.children()) show_tree(*child, ui ? depth + 1 : depth, out);
}

}  // namespace

std::string advert_name(admediation::FullScreen advert) {
    switch (advert) {
        case admediation::FullScreen::Interstitial:
            return "interstitial";
        case admediation::FullScreen::Rewarded:
            return "rewarded";
        case admediation::FullScreen::AppOpen:
            return "appopen";
    }
    return "advert";
}

std::string view_state(const admediation::Simulation& ads, const std::string& view) {
    // Stays empty when the simulation has no such view, which keeps "none" apart from a view that
    // exists but is hidden.
    std::optional<bool> shown;
    if (view == "banner") {
        if (const auto banner = ads.banner()) shown = banner->shown;
    } else if (const auto native = ads.native(view.back() - '0')) {
        shown = native->shown;
    }
    return !shown ? "none" : *shown ? "shown" : "hidden";
}

void show(engine::World& world, const admediation::Simulation& ads, std::ostream& out) {
    out << "scene " << quote(world.active_scene().name()) << "  (frame " << world.time().frame << ", time scale "
        << format_number(world.time_scale()) << ")\n";
    if (const auto advert = ads.covered())
        out << "  [a full-screen " << advert_name(*advert) << " advert covers the game]\n";
    for (const engine::Scene* scene : {&world.kept_scene(), &world.active_scene()})
        for (const auto& root : scene->roots()) show_tree(*root, 0, out);
    out << "adverts: banner " << view_state(ads, "banner");
    for (const char* native : {"native1", "native2", "native3", "native4"})
        out << ", " << native << ' ' << view_state(ads, native);
    out << '\n';
}

void dump_prefs(const prefs::PrefStore& store, std::ostream& out) {
    for (const auto& e : store.entries()) out << pref_words(e) << '\n';
}

}  // namespace scenario
