// Any bytes as a scene file and as a prefab file, against the shipped prefabs and materials:
// refused with an AssetError or read, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>

#include "app/game_types.h"
#include "app/session.h"
#include "input_file.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/asset_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (app::register_game_types(), true);
    static engine::AssetLibrary assets(app::default_assets());
    static const fuzz::InputFile input("input.json");
    (void)registered;
    const auto& file = input.write(data, size);
    try {
        assets.parser().parse_scene(file);
    } catch (const engine::AssetError&) {
    }
    try {
        assets.parser().parse_prefab(file);
    } catch (const engine::AssetError&) {
    }
    return 0;
}
