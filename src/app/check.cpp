/*
 * Loads an assets folder piece by piece, gathering the problems of each load into one list instead
 * of stopping at the first. The settings are read on their own; scenes, prefabs and the catalogue
 * need the library, so they are skipped when it could not be opened. At the end the list is
 * printed without repeats, and it decides the exit status.
 */
#include "app/check.h"

#include <ostream>
#include <set>

#include "app/game_types.h"
#include "app/window/controls.h"
#include "frontend/scene_names.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/settings.h"
#include "platform/vehiclekit/catalogue.h"

namespace app {

namespace {

// Runs one load and keeps the problems of an AssetError, so that the next load still runs. Other
// exceptions pass through to the caller.
template <class F>
void collect(std::vector<engine::AssetProblem>& problems, F&& load) {
    try {
        load();
    } catch (const engine::AssetError& e) {
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
}

}  // namespace

int check_assets(const std::filesystem::path& assets, std::ostream& out, std::ostream& err,
                 const std::optional<std::filesystem::path>& controls_file) {
    register_game_types();
    if (!std::filesystem::is_directory(assets)) {
        err << "boulevard check: " << assets.string() << " is not a folder\n";
        return 1;
    }
    std::vector<engine::AssetProblem> problems;
    collect(problems, [&] { engine::Settings::load(assets / "settings.json"); });
    std::unique_ptr<engine::AssetLibrary> library;
    collect(problems, [&] { library = std::make_unique<engine::AssetLibrary>(assets); });
    std::size_t scenes = 0, prefabs = 0;
    if (library) {
        problems.insert(problems.end(), library->index_problems().begin(), library->index_problems().end());
        // A scene file that cannot be read may be the one that names the scene.
        for (const auto name : scenes::loaded_by_name)
            if (library->index_problems().empty() && !library->has_scene(std::string(name)))
                problems.push_back({(assets / "scenes").string(), "",
                                    "no scene is named \"" + std::string(name) + "\"; the game loads it by name"});
        for (const auto& name : library->scene_names()) {
            ++scenes;
            collect(problems, [&] { library->scene(name); });
        }
        const auto prefab_root = assets / "prefabs";
        for (const auto& file : library->prefab_files()) {
            ++prefabs;
            // Prefabs are asked for by their path below the root without the extension:
            // prefabs/cars/van.json becomes cars/van.
            std::string name = std::filesystem::relative(file, prefab_root).replace_extension().generic_string();
            collect(problems, [&] { library->prefab(name); });
        }
        collect(problems, [&] { vehiclekit::check_catalogue(*library); });
    }
    std::error_code missing;
    // symlink_status does not follow links, so a dangling link counts as present and is read, not
    // passed over. The error_code form keeps a failed lookup from throwing.
    const bool has_controls =
        controls_file && std::filesystem::exists(std::filesystem::symlink_status(*controls_file, missing));
    if (has_controls) collect(problems, [&] { window::Controls::read(*controls_file); });
    // Each problem once: a prefab used by several scenes, or named by the catalogue, is
    // checked on its own, and the places that use a refused one only pass its problems on.
    std::set<std::string> lines;
    // Gathered in full before printing, since a problem may repeat one that stands later in the
    // list.
    for (const auto& p : problems) lines.insert(p.to_string());
    std::set<std::string> seen;
    for (const auto& p : problems) {
        // Dropped only when the line it repeats is itself in the list; otherwise the problem would
        // vanish from the report.
        if (!p.repeats.empty() && lines.contains(p.repeats)) continue;
        const std::string line = p.to_string();
        if (seen.insert(line).second) err << line << '\n';
    }
    if (!problems.empty()) {
        // Counts the distinct lines printed, not the entries: three entries with the same text are
        // 1 problem.
        err << "boulevard check: " << seen.size() << " problem" << (seen.size() == 1 ? "" : "s") << " in "
            << assets.string() << '\n';
        return 1;
    }
    out << "boulevard check: " << scenes << " scenes, " << prefabs << " prefabs"
        << (has_controls ? ", the settings and " + controls_file->string() : std::string(" and the settings"))
        << " are sound\n";
    return 0;
}

}  // namespace app
