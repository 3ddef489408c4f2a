#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/file_source.h"

namespace engine {
class AssetLibrary;
}

namespace vehiclekit {

// assets/vehicles.json: {"catalogue": ["vehicles/compact", ...]}, the vehicle prefabs in
// the order of the garage carousel. Throws AssetError naming the file and the entry.
std::vector<std::string> read_catalogue(const std::filesystem::path& file,
                                        const engine::FileSource& files = *engine::local_files());

// Reads the catalogue of the library's assets and every vehicle prefab it names, each of
// which must carry a VehicleController on its root; throws AssetError with every problem.
void check_catalogue(engine::AssetLibrary& library);

inline constexpr const char* kCatalogueFile = "vehicles.json";

}  // namespace vehiclekit
