/*
 * Loads materials and the scene index when constructed, then parses scenes and prefabs when they
 * are first asked for and keeps the results. The parser is given prefab() as its way to find
 * nested prefabs, so loading one prefab can recurse through others while prefabs_loading_ holds
 * the names in progress. Problems are gathered where reading can go on, so that one pass can
 * report several.
 */
#include "platform/engine/asset_library.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_error.h"
#include "platform/engine/errors.h"
#include "platform/engine/json_file.h"
#include "platform/engine/json_numbers.h"

namespace engine {

namespace {

using nlohmann::json;

std::set<std::string> names_of(const std::vector<std::unique_ptr<Material>>& materials) {
    std::set<std::string> names;
    for (const auto& m : materials) names.insert(m->name());
    return names;
}

}  // namespace

// The members depend on their declared order: read_materials needs root_ and files_, and the
// parser needs the material names. The parser's callback holds this, so the library must stay at
// one address.
AssetLibrary::AssetLibrary(std::filesystem::path root, std::shared_ptr<const FileSource> files,
                           const TypeRegistry& types)
    : root_(std::move(root)),
      files_(std::move(files)),
      materials_(read_materials()),
      parser_(
          types, names_of(materials_),
          [this](const std::string& name) -> const ObjectBlueprint& { return prefab(name); }, *files_) {
    index_scenes();
}

std::vector<std::unique_ptr<Material>> AssetLibrary::read_materials() const {
    const auto file = root_ / "materials.json";
    std::vector<std::unique_ptr<Material>> materials;
    // The file is optional: without it the library has no materials.
    if (files_->kind(file) == PathKind::Missing) return materials;
    const json doc = read_json_file(file, *files_);
    std::vector<AssetProblem> problems;
    if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_array()) {
        throw AssetError({{file.string(), "/materials", "expected a list of {\"name\", \"color\"}"}});
    }
    const json& list = doc["materials"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& m = list[i];
        const std::string loc = "/materials/" + std::to_string(i);
        // Each contains check must come before its lookup, since operator[] on a const json needs
        // the key to exist.
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string() || !m.contains("color")) {
            problems.push_back({file.string(), loc, "expected {\"name\": text, \"color\": [r, g, b] or [r, g, b, a]}"});
            continue;
        }
        const auto color = read_color(m["color"]);
        if (!color) {
            problems.push_back(
                {file.string(), loc + "/color", std::string(kColorExpected) + ", found " + m["color"].dump()});
            continue;
        }
        materials.push_back(std::make_unique<Material>(m["name"].get<std::string>(), *color));
    }
    // One bad entry refuses the whole list, but only after every entry was checked.
    if (!problems.empty()) throw AssetError(std::move(problems));
    return materials;
}

void AssetLibrary::index_scenes() {
    const auto dir = root_ / "scenes";
    if (files_->kind(dir) != PathKind::Folder)
        throw AssetError({{dir.string(), "", "the assets folder has no scenes folder"}});
    std::vector<AssetProblem>& problems = index_problems_;
    for (const auto& file : files_->entries(dir, Depth::OneLevel)) {
        if (file.extension() != ".json") continue;
        json doc;
        try {
            doc = read_json_file(file, *files_);
        } catch (const AssetError& e) {
            // An unreadable scene file is noted and the others are still indexed.
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            continue;
        }
        if (!doc.is_object() || !doc.contains("scene") || !doc["scene"].is_string()) {
            problems.push_back({file.string(), "/scene", "expected the scene's name"});
            continue;
        }
        const std::string name = doc["scene"].get<std::string>();
        // The first file to declare a name keeps it; a later one is only reported, so a name
        // stands for one file.
        if (const auto it = scene_files_.find(name); it != scene_files_.end()) {
            problems.push_back(
                {file.string(), "/scene", "scene \"" + name + "\" is also declared by " + it->second.string()});
            continue;
        }
        scene_files_[name] = file;
    }
    // Throws only when nothing was indexed: with one good and one broken file, construction
    // succeeds and index_problems() holds the broken one.
    if (scene_files_.empty()) {
        problems.push_back({dir.string(), "", "the scenes folder holds no scene that can be read"});
        throw AssetError(problems);
    }
}

std::vector<std::string> AssetLibrary::scene_names() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : scene_files_) names.push_back(name);
    return names;
}

const SceneBlueprint& AssetLibrary::scene(const std::string& name) {
    if (const auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    const auto file = scene_files_.find(name);
    if (file == scene_files_.end()) throw UnknownName("no scene is named \"" + name + "\"");
    // If parsing throws, nothing is stored and the next call reads the file again. References
    // handed out stay valid, as std::map does not move its elements.
    return scenes_.emplace(name, parser_.parse_scene(file->second)).first->second;
}

const ObjectBlueprint& AssetLibrary::prefab(const std::string& name) {
    if (const auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    // Kept, so that a broken prefab used many times is read once.
    if (const auto it = refused_prefabs_.find(name); it != refused_prefabs_.end()) throw it->second;
    const auto file = root_ / "prefabs" / (name + ".json");
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        throw AssetError({{file.string(), "", "a prefab name is a path inside the prefabs folder"}});
    // With a using b and b using a, the request for a inside b finds a on the list. This stops the
    // recursion before the name is pushed, so the outer calls each pop only their own entry.
    if (std::find(prefabs_loading_.begin(), prefabs_loading_.end(), name) != prefabs_loading_.end())
        throw AssetError({{file.string(), "", "the prefab contains itself"}});
    if (prefabs_loading_.size() >= kMaxNesting)
        throw AssetError({{file.string(), "", "prefabs nest deeper than " + std::to_string(kMaxNesting) + " levels"}});
    prefabs_loading_.push_back(name);
    try {
        ObjectBlueprint blueprint = parser_.parse_prefab(file);
        prefabs_loading_.pop_back();
        return prefabs_.emplace(name, std::move(blueprint)).first->second;
    } catch (const AssetError& e) {
        prefabs_loading_.pop_back();
        // Only AssetError is remembered; after any other exception the next request tries the file
        // again.
        refused_prefabs_.emplace(name, e);
        throw;
    } catch (...) {
        prefabs_loading_.pop_back();
        throw;
    }
}

Material* AssetLibrary::material(const std::string& name) const {
    // Two materials with one name: the first in the file is returned. An unknown name gives null.
    for (const auto& m : materials_)
        if (m->name() == name) return m.get();
    return nullptr;
}

std::vector<std::filesystem::path> AssetLibrary::prefab_files() const {
    // Subfolders are included, since a prefab name may hold a path.
    std::vector<std::filesystem::path> files = files_->entries(root_ / "prefabs", Depth::AllBelow);
    std::erase_if(files, [](const std::filesystem::path& file) { return file.extension() != ".json"; });
    return files;
}

}  // namespace engine
