#pragma once
// The assets folder: scenes by name, prefabs by path, materials, settings.
// Files are read and checked on first use and kept.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset_error.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/file_source.h"
#include "platform/engine/material.h"
#include "platform/engine/scene_parser.h"

namespace engine {

class AssetLibrary {
public:
    // Reads the scene index and materials.json from FILES under ROOT. Throws AssetError for
    // unsound materials or when no scene can be indexed; a scene file that cannot be indexed
    // is kept in index_problems().
    explicit AssetLibrary(std::filesystem::path root, std::shared_ptr<const FileSource> files = local_files(),
                          const TypeRegistry& types = TypeRegistry::global());

    const std::filesystem::path& root() const { return root_; }
    // Where every asset file of the library is read, those of other readers too.
    const FileSource& files() const { return *files_; }
    std::vector<std::string> scene_names() const;
    // Scene files that could not be read or named; the game refuses to start with any.
    const std::vector<AssetProblem>& index_problems() const { return index_problems_; }
    bool has_scene(const std::string& name) const { return scene_files_.count(name) > 0; }

    // Throws UnknownName for a scene no file declares, AssetError for a broken file.
    const SceneBlueprint& scene(const std::string& name);
    // "vehicles/car" for prefabs/vehicles/car.json.
    const ObjectBlueprint& prefab(const std::string& name);
    Material* material(const std::string& name) const;

    std::filesystem::path settings_file() const { return root_ / "settings.json"; }
    std::vector<std::filesystem::path> prefab_files() const;
    // Reads scene and prefab files with this folder's prefabs and materials.
    const SceneParser& parser() const { return parser_; }

private:
    std::vector<std::unique_ptr<Material>> read_materials() const;
    void index_scenes();

    std::filesystem::path root_;
    std::shared_ptr<const FileSource> files_;
    std::vector<std::unique_ptr<Material>> materials_;
    SceneParser parser_;
    std::map<std::string, std::filesystem::path> scene_files_;
    std::vector<AssetProblem> index_problems_;
    std::map<std::string, SceneBlueprint> scenes_;
    std::map<std::string, ObjectBlueprint> prefabs_;
    std::map<std::string, AssetError> refused_prefabs_;
    std::vector<std::string> prefabs_loading_;  // to refuse a prefab that contains itself
};

}  // namespace engine
