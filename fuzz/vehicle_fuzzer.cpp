// Any bytes as a vehicle prefab: refused by the loader, or built on a flat ground and driven
// for 90 frames at full throttle with the wheel turned, after which every body, and every
// object's place, is still a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "app/session.h"
#include "input_file.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

constexpr int kFrames = 90;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.w) && finite(glm::vec3(q.x, q.y, q.z)); }

// A game on the shipped prefabs, materials and settings, with one scene of its own: the ground.
struct Ground {
    Ground() {
        namespace fs = std::filesystem;
        const fs::path root = folder.folder() / "assets";
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes/flat.json") << R"({"scene": "flat", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]}]})";
        for (const char* file : {"materials.json", "settings.json", "vehicles.json"})
            fs::copy_file(app::default_assets() / file, root / file);
        fs::create_directory_symlink(app::default_assets() / "prefabs", root / "prefabs");
        app::SessionOptions options;
        options.assets = root;
        options.echo_log = false;  // a broken component's faults are logged, and are not the finding
        session = std::make_unique<app::Session>(options);
    }

    fuzz::InputFile folder{"vehicle.json"};
    std::unique_ptr<app::Session> session;
};

[[noreturn]] void not_finite(const engine::GameObject& object, int frame) {
    std::fprintf(stderr, "vehicle_fuzzer: \"%s\" is not finite after frame %d\n", object.path().c_str(), frame);
    std::abort();
}

void expect_finite(engine::World& world, int frame) {
    world.walk_objects([&](engine::GameObject& object) {
        if (!finite(object.world_position()) || !finite(object.world_rotation())) not_finite(object, frame);
        if (const auto* body = object.get_component<engine::Rigidbody>();
            body && (!finite(body->velocity) || !finite(body->angularVelocity)))
            not_finite(object, frame);
        return true;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Ground ground;
    const auto& file = ground.folder.write(data, size);
    engine::ObjectBlueprint prefab;
    try {
        prefab = ground.session->assets().parser().parse_prefab(file);
    } catch (const engine::AssetError&) {
        return 0;
    }
    engine::World& world = ground.session->world();
    world.load_scene("flat");
    engine::GameObject& car = world.instantiate(prefab);
    car.transform().position = {0.0f, 0.1f, 0.0f};
    car.transform().rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* vehicle = car.get_component<vehiclekit::VehicleController>()) {
        vehicle->can_control = true;
        vehiclekit::VehicleKit::of(world).start_engine(*vehicle);
        vehiclekit::VehicleKit::of(world).register_player_vehicle(*vehicle);
        vehicle->drive_by({1.0f, 0.0f, 0.6f, false});
    }
    for (int frame = 1; frame <= kFrames; ++frame) {
        world.run_frame();
        expect_finite(world, frame);
    }
    return 0;
}
