/*
 * Turns a script of timed lines into SDL events. Loading parses the whole script up front and
 * sorts its steps by time; pushing then only moves an index forward through them, so each step is
 * used once. Screenshots bypass SDL: the name of a due one is held until the window takes it.
 */
#include "app/window/autoplay.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace window {

Autoplay Autoplay::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw AutoplayError("cannot read the input script " + file.string());
    Autoplay script;
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the line in the script.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step{};
        std::string what;
        if (!(words >> step.at)) {
            // A line without a time is skipped only if nothing but blanks is left once its comment
            // is cut; the \r allows for Windows line ends.
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw AutoplayError(file.string() + ":" + std::to_string(number) + ": expected a time in seconds");
        }
        words >> what;
        std::string name, state;
        if (what == "click" && words >> step.point.x >> step.point.y) {
            step.kind = Kind::Click;
        } else if (what == "tap" && words >> step.path) {
            step.kind = Kind::Tap;
        } else if (what == "key" && words >> name >> state && (state == "down" || state == "up") &&
                   (step.key = SDL_GetKeyFromName(name.c_str())) != SDLK_UNKNOWN) {
            step.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
        } else if (what == "focus" && words >> state && (state == "lost" || state == "gained")) {
            step.kind = state == "lost" ? Kind::FocusLost : Kind::FocusGained;
        } else if (what == "shot" && words >> name) {
            step.kind = Kind::Shot;
            step.file = name;
        } else if (what == "close") {
            step.kind = Kind::Close;
        } else {
            // An unknown event word, key name or key state leaves the stream good, so the failure
            // is set by hand for the check below.
            words.setstate(std::ios::failbit);
        }
        // Leftover words are refused as well: "0.5 click 260 230 9" throws.
        if (std::string extra; !words || words >> extra)
            throw AutoplayError(file.string() + ":" + std::to_string(number) + ": cannot read \"" + line + "\"");
        script.steps_.push_back(step);
    }
    // Stable, so steps with the same time keep their order in the script, such as a key's down
    // before its up.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

namespace {

// The middle of the shown UI object at PATH on the canvas; none when it is not shown.
std::optional<glm::vec2> middle_of(engine::World& world, const std::string& path) {
    // The walk cannot be stopped early, so the first match is kept and later objects with the same
    // path are ignored.
    std::optional<glm::vec2> middle;
    walk_canvas(world, [&](engine::GameObject& object, const CanvasRect& rect) {
        if (!middle && object.path() == path)
            middle = glm::vec2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    });
    return middle;
}

}  // namespace

void Autoplay::push_due(double seconds, const CanvasPlacement& placement, Uint32 window_id, engine::World& world) {
    // A late call catches up on all overdue steps in order. A tap that finds no object is still
    // used up, not tried again.
    for (; next_ < steps_.size() && steps_[next_].at <= seconds; ++next_) {
        const Step& step = steps_[next_];
        SDL_Event e{};
        switch (step.kind) {
            case Kind::Tap:
            case Kind::Click: {
                const std::optional<glm::vec2> point =
                    step.kind == Kind::Click ? std::optional(step.point) : middle_of(world, step.path);
                if (!point) break;
                // The inverse of CanvasPlacement::to_canvas. A 1600x720 window has scale 1 and
                // offset (160, 0), so the canvas point (260, 230) becomes the pixel (420, 230).
                const glm::vec2 p = placement.offset + *point * placement.scale;
                e.button.windowID = window_id;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(p.x);
                e.button.y = static_cast<Sint32>(p.y);
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.state = SDL_PRESSED;
                // SDL queues a copy, so the same event can be changed into the release.
                SDL_PushEvent(&e);
                e.type = SDL_MOUSEBUTTONUP;
                e.button.state = SDL_RELEASED;
                SDL_PushEvent(&e);
                break;
            }
            case Kind::KeyDown:
            case Kind::KeyUp:
                e.type = step.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.windowID = window_id;
                e.key.state = step.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = step.key;
                SDL_PushEvent(&e);
                break;
            case Kind::FocusLost:
            case Kind::FocusGained:
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = window_id;
                e.window.event =
                    step.kind == Kind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&e);
                break;
            case Kind::Shot:
                // A second shot that falls due before take_shot replaces this one.
                shot_ = step.file;
                break;
            case Kind::Close:
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                break;
        }
    }
}

}  // namespace window

namespace window {

std::filesystem::path Autoplay::take_shot() { return std::exchange(shot_, {}); }

}  // namespace window
