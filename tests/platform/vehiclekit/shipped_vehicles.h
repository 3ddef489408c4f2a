#pragma once
// The shipped vehicle prefabs (and the catalogue and materials they need), as files for
// a test world of its own.
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_world.h"

namespace vehiclekit_test {

inline std::string read_asset(const std::string& relative) {
    std::ifstream in(std::string(BOULEVARD_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline engine_test::Files shipped_vehicles() {
    engine_test::Files files = {{"vehicles.json", read_asset("vehicles.json")},
                                {"materials.json", read_asset("materials.json")}};
    for (const char* name : {"compact", "sedan", "pickup", "sports", "van"})
        files["prefabs/vehicles/" + std::string(name) + ".json"] =
            read_asset("prefabs/vehicles/" + std::string(name) + ".json");
    return files;
}

}  // namespace vehiclekit_test
