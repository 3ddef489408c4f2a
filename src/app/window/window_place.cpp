/*
 * Keeps the window's place between launches as one small JSON object in the user's state folder.
 * Reading ends in one of three ways: a place, a problem line, or neither when there is no file, as
 * on a first launch. A file is taken whole or not at all, so one bad field gives up the other
 * four. Reading demands the same five keys that writing produces, so the two have to change
 * together.
 */
#include "app/window/window_place.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "app/window/user_files.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/json_file.h"
#include "platform/engine/json_numbers.h"

namespace window {

namespace fs = std::filesystem;

std::optional<fs::path> default_window_place_file() {
    const auto folder = user_folder(UserFolder::State);
    if (!folder) return std::nullopt;
    return *folder / "window.json";
}

LoadedPlace read_window_place(const fs::path& file) {
    std::error_code missing;
    // symlink_status does not follow links, so a link whose target is gone still counts as a file
    // and goes on to be read, not taken for a first launch.
    if (!fs::exists(fs::symlink_status(file, missing))) return {};
    const auto unusable = [&](const std::string& location, const std::string& why) {
        return LoadedPlace{std::nullopt, engine::AssetProblem{file.string(), location, why}.to_string() +
                                             "; the window opens at its first size"};
    };
    nlohmann::json doc;
    try {
        doc = engine::read_json_file(file);
    } catch (const engine::AssetError& e) {
        const engine::AssetProblem& p = e.problems().front();
        return unusable(p.location, p.message);
    }
    if (!doc.is_object()) return unusable("", "expected an object of x, y, width, height and full_screen");
    WindowPlace place;
    for (const auto& [key, target] :
         {std::pair{"x", &place.x}, {"y", &place.y}, {"width", &place.width}, {"height", &place.height}}) {
        const auto value = doc.contains(key) ? engine::whole_int32(doc[key]) : std::nullopt;
        if (!value) return unusable(std::string("/") + key, "expected a whole number");
        *target = *value;
    }
    // Only the size is limited: x and y may be negative, while 1280 by 0 is refused.
    if (place.width <= 0 || place.height <= 0) return unusable("/width", "expected a size above 0");
    if (!doc.contains("full_screen") || !doc["full_screen"].is_boolean())
        return unusable("/full_screen", "expected true or false");
    place.full_screen = doc["full_screen"].get<bool>();
    return {place, ""};
}

std::string write_window_place(const fs::path& file, const WindowPlace& place) {
    const nlohmann::json doc = {{"x", place.x},
                                {"y", place.y},
                                {"width", place.width},
                                {"height", place.height},
                                {"full_screen", place.full_screen}};
    return replace_file(file, doc.dump(2) + "\n");
}

}  // namespace window
