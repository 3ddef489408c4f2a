#pragma once
// Reads scene and prefab files (JSON) into blueprints, refusing a file with
// every problem found: the file, the JSON location and what was expected.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/engine/blueprint.h"
#include "platform/engine/file_source.h"

namespace engine {

class SceneParser {
public:
    // prefab: the checked blueprint of a prefab by its name ("ui/button"); throws AssetError.
    using PrefabSource = std::function<const ObjectBlueprint&(const std::string&)>;

    // Reads the files from FILES, which must outlive the parser.
    SceneParser(const TypeRegistry& types, std::set<std::string> material_names, PrefabSource prefabs,
                const FileSource& files);

    SceneBlueprint parse_scene(const std::filesystem::path& file) const;
    ObjectBlueprint parse_prefab(const std::filesystem::path& file) const;

private:
    const TypeRegistry& types_;
    std::set<std::string> materials_;
    PrefabSource prefabs_;
    const FileSource& files_;
};

}  // namespace engine
