/*
 * Reads an ordered list of vehicle prefab names from JSON and checks that each prefab loads with a
 * VehicleController among its root components. Both functions collect the problems of single
 * entries and throw them together at the end, so one run shows them all. check_catalogue begins
 * with read_catalogue and lets its error through, so no prefab is loaded until every entry is a
 * non-empty name.
 */
#include "platform/vehiclekit/catalogue.h"

#include <nlohmann/json.hpp>

#include "platform/engine/asset_error.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/json_file.h"
#include "platform/engine/type_registry.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace vehiclekit {

std::vector<std::string> read_catalogue(const std::filesystem::path& file, const engine::FileSource& files) {
    using nlohmann::json;
    const std::string name = file.string();
    const json doc = engine::read_json_file(file, files);
    // The order matters: the key is looked up only in an object, and indexed only once it is known
    // to exist, because indexing a const json by a missing key is undefined. An empty list is
    // refused as well.
    if (!doc.is_object() || !doc.contains("catalogue") || !doc["catalogue"].is_array() || doc["catalogue"].empty())
        throw engine::AssetError({{name, "/catalogue", "expected a list of vehicle prefab names"}});
    std::vector<engine::AssetProblem> problems;
    std::vector<std::string> names;
    const json& list = doc["catalogue"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string() && !list[i].get<std::string>().empty())
            names.push_back(list[i].get<std::string>());
        else
            problems.push_back({name, "/catalogue/" + std::to_string(i), "expected a prefab name (\"vehicles/...\")"});
    }
    if (!problems.empty()) throw engine::AssetError(std::move(problems));
    return names;
}

void check_catalogue(engine::AssetLibrary& library) {
    const auto file = library.root() / kCatalogueFile;
    const std::vector<std::string> names = read_catalogue(file, library.files());
    const engine::TypeInfo& controller = engine::TypeRegistry::global().of<VehicleController>();
    std::vector<engine::AssetProblem> problems;
    // A bad entry would have thrown above, so names[i] is still entry i of the file and the path
    // points at the right one.
    for (std::size_t i = 0; i < names.size(); ++i) {
        try {
            const engine::ObjectBlueprint& prefab = library.prefab(names[i]);
            bool found = false;
            for (const auto& c : prefab.components) found = found || c.type == &controller;
            if (!found)
                problems.push_back({file.string(), "/catalogue/" + std::to_string(i),
                                    "the prefab \"" + names[i] + "\" has no VehicleController on its root"});
        } catch (const engine::AssetError& e) {
            // A prefab that fails to load adds its own problems, and the loop goes on to the next
            // name.
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        }
    }
    if (!problems.empty()) throw engine::AssetError(std::move(problems));
}

}  // namespace vehiclekit
