// The city and the cars as drawn: what a player must see, at places read from the scene
// and its meshes, never at fixed pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "app/window/lighting.h"
#include "app/window/meshes.h"
#include "app/window/scene_view.h"
#include "frontend/scene_names.h"
#include "platform/engine/render.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "platform/vehiclekit/vehicle_wheel.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

int brightness(window::Picture::Rgb p) { return (p.r + p.g + p.b) / 3; }

// The mean colour of the pixels within `reach` of where `position` shows; fails the test when off screen.
window::Picture::Rgb seen_at(engine::World& world, const window::Picture& shot, glm::vec3 position, int reach = 2) {
    const glm::ivec2 at = on_screen(world, position);
    EXPECT_TRUE(at.x >= 2 && at.x < 1278 && at.y >= 2 && at.y < 718) << "off screen at " << at.x << ", " << at.y;
    int r = 0, g = 0, b = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const auto p = shot.at(std::clamp(at.x + dx, 0, 1279), std::clamp(at.y + dy, 0, 719));
            r += p.r;
            g += p.g;
            b += p.b;
        }
    const int n = (2 * reach + 1) * (2 * reach + 1);
    return {r / n, g / n, b / n};
}

// Shown below the horizon, clear of the touch controls drawn over the road.
bool in_view(engine::World& world, glm::vec3 p) {
    const glm::ivec2 at = on_screen(world, p);
    if (at.x < 10 || at.x > 1270 || at.y < 250 || at.y > 710) return false;
    const engine::GameObject* controls = world.active_scene().find("Canvas/TouchControls");
    if (!controls) return true;
    for (const auto& control : controls->children()) {
        const Box b = place_of(world, "Canvas/TouchControls/" + control->name());
        if (at.x >= b.x - 4 && at.x <= b.x + b.width + 4 && at.y >= b.y - 4 && at.y <= b.y + b.height + 4) return false;
    }
    return true;
}

// A point of a renderer's mesh, in the world: the mean of its vertices that `pick` chooses.
template <class Pick>
glm::vec3 mesh_point(const engine::GameObject& object, Pick pick) {
    const auto* renderer = object.get_component<engine::Renderer>();
    const window::Mesh mesh = window::make_mesh(engine::find_mesh_kind(renderer->mesh)->kind, renderer->shape);
    glm::vec3 sum{0.0f};
    int count = 0;
    for (const window::MeshVertex& v : mesh.vertices)
        if (pick(v)) {
            sum += v.position;
            ++count;
        }
    EXPECT_GT(count, 0);
    return glm::vec3(object.world_matrix() * glm::vec4(sum / static_cast<float>(std::max(count, 1)), 1.0f));
}

vehiclekit::VehicleController& player(engine::World& world) {
    auto* vehicle = vehiclekit::VehicleKit::of(world).player_vehicle().get();
    EXPECT_NE(vehicle, nullptr);
    return *vehicle;
}

engine::GameObject& child(engine::GameObject& parent, std::string_view name) {
    for (const auto& c : parent.children())
        if (c->name() == name) return *c;
    ADD_FAILURE() << "no child " << name;
    return parent;
}

// Each picture is drawn, and must show the same, on both OpenGLs.
struct Drive : testing::TestWithParam<window::GlFlavour> {
    ScreenGame game{GetParam()};
    engine::World& world = game.world();
    void SetUp() override {
        world.load_scene(std::string(scenes::gameplay));
        world.input().press_key(engine::Key::Up);
        game.frames(150);
    }
};

// The lane marks in sight nearest the camera, clear of the car: their painted bars white,
// the road between them darker, in sun or in shade alike.
TEST_P(Drive, LaneMarksShowWhiteOnTheRoad) {
    const window::Picture shot = game.shot();
    const glm::vec3 eye = window::camera_view(world, 16.0f / 9.0f).eye;
    const glm::ivec2 car = on_screen(world, player(world).game_object().world_position());
    const auto in_sight = [&](glm::vec3 p) {
        return in_view(world, p) && std::abs(on_screen(world, p).x - car.x) > 200;
    };
    const engine::GameObject* marks = nullptr;
    glm::vec3 bar{0.0f}, gap{0.0f};
    float nearest = 1e9f;
    world.active_scene().walk([&](engine::GameObject& o) {
        const auto* r = o.get_component<engine::Renderer>();
        if (!r || r->mesh != "stripes") return true;
        // The middle of the bar nearest the eye, and of the gap after it.
        const float stripes = r->shape.empty() ? 8.0f : r->shape[0];
        for (int i = 0; i < static_cast<int>(stripes); ++i) {
            const float z = -0.5f + (static_cast<float>(i) + 0.25f) / stripes;
            const glm::vec3 b = glm::vec3(o.world_matrix() * glm::vec4(0.0f, 0.5f, z, 1.0f));
            const glm::vec3 g = glm::vec3(o.world_matrix() * glm::vec4(0.0f, 0.5f, z + 0.5f / stripes, 1.0f));
            if (glm::distance(b, eye) < nearest && in_sight(b) && in_sight(g)) {
                nearest = glm::distance(b, eye);
                marks = &o;
                bar = b;
                gap = g;
            }
        }
        return true;
    });
    ASSERT_NE(marks, nullptr) << "no lane mark in sight";
    const auto paint = seen_at(world, shot, bar, 1), road = seen_at(world, shot, gap, 1);
    EXPECT_GT(brightness(paint), 2 * brightness(road)) << marks->name() << ": bar " << paint.r << " road " << road.r;
    EXPECT_GT(brightness(paint), brightness(road) + 40);
    EXPECT_LT(std::abs(paint.r - paint.b), 30) << "white, not yellow";
}

// The tail lights glow while the car brakes, and are dark red while it drives on.
TEST_P(Drive, TailLightsGlowWhileBraking) {
    engine::GameObject& body = child(player(world).game_object(), "Body");
    const auto tail_light = [&] {
        return mesh_point(body, [](const window::MeshVertex& v) { return v.look.y > 0.5f && v.position.x > 0.0f; });
    };
    const auto driving = seen_at(world, game.shot(), tail_light());
    world.input().release_key(engine::Key::Up);
    world.input().press_key(engine::Key::Down);
    game.frames(10);
    ASSERT_GT(player(world).applied_inputs().brake, 0.5f);
    const auto braking = seen_at(world, game.shot(), tail_light());
    EXPECT_GT(braking.r, 200);
    EXPECT_GT(braking.r, braking.g + 120);
    EXPECT_LT(driving.r, braking.r - 60) << "driving " << driving.r << " braking " << braking.r;
}

// The car's shadow lies on the road on the side away from the sun, darker than the sunny road.
TEST_P(Drive, TheCarCastsAShadowOnTheRoad) {
    const window::Picture shot = game.shot();
    const engine::GameObject& car = player(world).game_object();
    const glm::vec3 cabin = child(const_cast<engine::GameObject&>(car), "Cabin").world_position();
    // Where the sun's ray through the cabin meets the road.
    const glm::vec3 sun = window::kDaylight.towards_sun;
    const glm::vec3 shadow = cabin - sun * ((cabin.y - 0.11f) / sun.y);
    const glm::vec3 ground = car.world_position();
    const glm::vec3 sunny{ground.x + 3.5f, 0.11f, shadow.z};  // beside it, towards the sun
    const auto dark = seen_at(world, shot, shadow), lit = seen_at(world, shot, sunny);
    EXPECT_LT(brightness(dark) + 10, brightness(lit)) << "shadow " << brightness(dark) << " road " << brightness(lit);
}

// A handbrake turn leaves dark strips where the wheels slid.
TEST_P(Drive, AHandbrakeTurnLeavesSkidMarks) {
    world.input().press_key(engine::Key::Space);
    world.input().press_key(engine::Key::Left);
    game.frames(70);
    world.input().release_key(engine::Key::Space);
    world.input().release_key(engine::Key::Left);
    world.input().release_key(engine::Key::Up);
    world.input().press_key(engine::Key::Down);
    game.frames(40);
    const window::Picture shot = game.shot();
    const vehiclekit::SkidMarks& marks = vehiclekit::VehicleKit::of(world).skid_marks();
    ASSERT_GT(marks.laid(), 8u);
    const glm::vec3 car = player(world).game_object().world_position();
    const glm::vec3 eye = window::camera_view(world, 16.0f / 9.0f).eye;
    // A mark between the camera and the car, not under the car, with bare road beside it.
    const auto bare = [&](glm::vec3 p) {
        for (const vehiclekit::SkidMark& m : marks.marks())
            if (m.serial != 0 && glm::distance(m.position, p) < 0.6f) return false;
        return true;
    };
    int compared = 0;
    for (const vehiclekit::SkidMark& m : marks.marks()) {
        if (m.serial == 0 || glm::distance(m.position, car) < 3.0f ||
            glm::distance(m.position, eye) > glm::distance(car, eye))
            continue;
        const glm::vec3 side = m.position + glm::vec3(1.0f, 0.0f, 0.0f);
        if (!bare(side) || !in_view(world, m.position) || !in_view(world, side)) continue;
        const auto strip = seen_at(world, shot, m.position), road = seen_at(world, shot, side);
        EXPECT_LT(brightness(strip) + 8, brightness(road)) << "mark " << m.serial;
        if (++compared == 3) break;
    }
    EXPECT_GT(compared, 0) << "no mark in sight";
}

class Garage : public testing::TestWithParam<window::GlFlavour> {};

// The garage: each wheel's rim shows light inside its dark tyre.
TEST_P(Garage, WheelsHaveLightRims) {
    ScreenGame game(GetParam());
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    game.frames(30);
    engine::World& world = game.world();
    const window::Picture shot = game.shot();
    const glm::vec3 eye = window::camera_view(world, 16.0f / 9.0f).eye;
    const auto* car = vehiclekit::VehicleKit::of(world).active_player_vehicle.get();
    ASSERT_NE(car, nullptr);
    int seen = 0;
    for (const engine::Ref<vehiclekit::VehicleWheel>& wheel : car->wheels()) {
        const engine::GameObject& o = wheel->game_object();
        // The wheel's outer face: its rim's middle, and the tyre's wall below it.
        const glm::vec3 axle = glm::normalize(glm::vec3(o.world_matrix() * glm::vec4(1, 0, 0, 0)));
        const float side = glm::dot(axle, o.world_position() - car->game_object().world_position()) > 0 ? 0.5f : -0.5f;
        const glm::vec3 rim = glm::vec3(o.world_matrix() * glm::vec4(side, 0.0f, 0.0f, 1.0f));
        if (glm::dot(axle * side, eye - rim) <= 0.0f) continue;  // its face looks away from the camera
        const glm::vec3 tyre = rim - glm::vec3(0.0f, 0.8f * wheel->radius, 0.0f);
        const auto r = seen_at(world, shot, rim), t = seen_at(world, shot, tyre, 1);
        EXPECT_GT(brightness(r), brightness(t) + 50) << o.name();
        ++seen;
    }
    EXPECT_GE(seen, 1);
}

// At dusk the city darkens while the lamps glow as bright: a braking car's tail lights
// stand out further from the boot around them than by day.
TEST_P(Drive, TailLightsStandOutMoreAtDusk) {
    world.input().release_key(engine::Key::Up);
    world.input().press_key(engine::Key::Down);
    game.frames(10);
    engine::GameObject& body = child(player(world).game_object(), "Body");
    const glm::vec3 lamp =
        mesh_point(body, [](const window::MeshVertex& v) { return v.look.y > 0.5f && v.position.x > 0.0f; });
    const glm::vec3 boot = mesh_point(
        body, [](const window::MeshVertex& v) { return v.position.z > 0.45f && v.look.x < 0.5f && v.look.y < 0.5f; });
    const window::Picture day = game.shot();
    game.light_with(window::kDusk);
    const window::Picture dusk = game.shot();
    const int lamp_by_day = brightness(seen_at(world, day, lamp)),
              lamp_at_dusk = brightness(seen_at(world, dusk, lamp));
    const int boot_by_day = brightness(seen_at(world, day, boot)),
              boot_at_dusk = brightness(seen_at(world, dusk, boot));
    EXPECT_GT(seen_at(world, dusk, lamp).r, 200);
    EXPECT_NEAR(lamp_at_dusk, lamp_by_day, 8);
    EXPECT_LT(boot_at_dusk + 15, boot_by_day) << "boot by day " << boot_by_day << ", at dusk " << boot_at_dusk;
}

// The show-room is indoors: dusk outside leaves it as it is.
TEST_P(Garage, TheShowRoomLooksTheSameAtDusk) {
    ScreenGame game(GetParam());
    game.until_scene(std::string(scenes::garage));
    game.frames(2);
    game.click("Canvas/MainMenu/Play");
    game.frames(30);
    const window::Picture by_day = game.shot();
    game.light_with(window::kDusk);
    EXPECT_EQ(compare(by_day, game.shot(), 0).beyond, 0);
}

const auto kFlavourName = [](const testing::TestParamInfo<window::GlFlavour>& info) {
    return std::string(info.param == window::GlFlavour::Core ? "Core" : "Es");
};
INSTANTIATE_TEST_SUITE_P(Gl, Drive, testing::Values(window::GlFlavour::Core, window::GlFlavour::Es), kFlavourName);
INSTANTIATE_TEST_SUITE_P(Gl, Garage, testing::Values(window::GlFlavour::Core, window::GlFlavour::Es), kFlavourName);

}  // namespace
}  // namespace window_test
