// Any bytes as settings.json: refused with an AssetError or read, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "input_file.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::InputFile input("settings.json");
    try {
        engine::Settings::load(input.write(data, size));
    } catch (const engine::AssetError&) {
    }
    return 0;
}
