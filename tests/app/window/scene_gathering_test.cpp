// What the 3D passes are given: the static city packed once per change, what moves
// every frame in draw order, and the kit's skid marks as strips.
#include "app/window/scene_gathering.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <vector>

#include "app/game_types.h"
#include "app/window/skid_strips.h"
#include "support/test_world.h"

namespace window_test {
namespace {

using engine_test::TestWorld;

std::string thing(const std::string& name, const std::string& material, const std::string& fields, float x,
                  float height = 2.0f) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(height / 2) +
           R"(, 0], "scale": [1, )" + std::to_string(height) +
           R"(, 1], "components": [{"type": "Renderer", "fields": {"material": ")" + material + R"(")" + fields +
           "}}]}";
}

engine_test::Files city() {
    return {
        {"materials.json", R"({"materials": [{"name": "stone", "color": [0.5, 0.5, 0.5]},
                {"name": "glass", "color": [0.2, 0.3, 0.4, 0.5]}]})"},
        {"scenes/city.json", R"({"scene": "city", "objects": [)" +
                                 thing("Tower", "stone", R"(, "mesh": "building", "isStatic": true)", 0.0f, 30.0f) +
                                 ", " + thing("Road", "stone", R"(, "isStatic": true)", 5.0f, 0.04f) + ", " +
                                 thing("Lake", "glass", R"(, "mesh": "water", "isStatic": true)", 9.0f, 0.02f) + ", " +
                                 thing("Near", "stone", "", 2.0f) + ", " + thing("Far", "stone", "", 12.0f) + ", " +
                                 thing("Pane", "glass", "", 3.0f) + ", " + thing("Pane2", "glass", "", 30.0f) + ", " +
                                 thing("Lamp", "stone", R"(, "mesh": "pool")", 1.0f, 0.01f) + "]}"}};
}

// A wide view along +z from `eye`, seeing every object of the city.
glm::mat4 looking_from(glm::vec3 eye) {
    return glm::perspective(glm::radians(120.0f), 1.0f, 0.1f, 1000.0f) *
           glm::lookAt(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

const glm::vec3 eye{0, 2, -10};

struct Gathering : ::testing::Test {
    TestWorld test{(app::register_game_types(), city())};
    window::MeshCatalogue meshes;
    window::SceneGathering scene;
    void SetUp() override { test.world().load_scene("city"); }
};

TEST_F(Gathering, PacksTheStaticCityOnceUntilItChanges) {
    scene.gather(test.world(), meshes);
    scene.order_for_view(looking_from(eye), eye);
    EXPECT_EQ(scene.statics_version(), 1u);
    ASSERT_EQ(scene.statics().instances.size(), 2u);  // the tower and the road; the lake is seen through
    // Only the tower stands high enough to cast a shadow: its box's outline.
    EXPECT_EQ(scene.static_shadows().instances.size(), 1u);
    EXPECT_EQ(scene.static_shadows().footprints, 1u);
    // Below the tower's top its roof is left out: a mesh of its own, and the height it holds to.
    for (const window::InstanceRun& run : scene.statics().runs) {
        if (meshes.kind(run.mesh) != engine::MeshKind::Building) continue;
        EXPECT_NE(run.from_below, run.mesh);
        EXPECT_FLOAT_EQ(run.lowest_top, 30.0f);
    }
    EXPECT_EQ(scene.moving().instances.size(), 2u);
    EXPECT_EQ(scene.moving_shadows().footprints, 2u) << "the two boxes that move";
    EXPECT_EQ(scene.glows().instances.size(), 1u);
    // Looking away, nothing that moves is drawn; the static city stays packed as it was.
    scene.order_for_view(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 1000.0f) *
                             glm::lookAt(eye, eye + glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)),
                         eye);
    EXPECT_EQ(scene.moving().instances.size(), 0u);
    EXPECT_EQ(scene.moving_shadows().instances.size(), 0u);
    EXPECT_EQ(scene.statics().instances.size(), 2u);

    for (int i = 0; i < 3; ++i) scene.gather(test.world(), meshes);
    EXPECT_EQ(scene.statics_version(), 1u) << "steady frames pack nothing again";
    test.object("Road").set_active(false);
    scene.gather(test.world(), meshes);
    EXPECT_EQ(scene.statics_version(), 2u);
    EXPECT_EQ(scene.statics().instances.size(), 1u);
    test.world().load_scene("city");
    scene.gather(test.world(), meshes);
    EXPECT_EQ(scene.statics_version(), 3u) << "a new scene, new statics";
}

// Each shape's casters lie together, outlines first, so each shape is one draw.
TEST(ShadowCasters, PackOutlinesThenBlobsAndLeaveOutWhatCastsNone) {
    using window::ShadowShape;
    std::vector<window::Gathered> items;
    for (const ShadowShape shape : {ShadowShape::Blob, ShadowShape::None, ShadowShape::Footprint, ShadowShape::Blob}) {
        window::Gathered g;
        g.instance.model[3].x = static_cast<float>(items.size());
        g.shadow = shape;
        items.push_back(g);
    }
    window::ShadowCasters casters;
    casters.pack(items);
    ASSERT_EQ(casters.instances.size(), 3u);
    EXPECT_EQ(casters.footprints, 1u);
    EXPECT_EQ(casters.instances[0].model[3].x, 2.0f);
    EXPECT_EQ(casters.instances[1].model[3].x, 0.0f);
    EXPECT_EQ(casters.instances[2].model[3].x, 3.0f);
    EXPECT_LE(casters.blob_bounds.low.x, 0.0f);
    EXPECT_GE(casters.blob_bounds.high.x, 3.0f);
    casters.pack({});
    EXPECT_TRUE(casters.instances.empty());
    EXPECT_EQ(casters.footprints, 0u);
}

TEST_F(Gathering, OrdersSolidNearFirstAndSeeThroughFarFirst) {
    scene.gather(test.world(), meshes);
    scene.order_for_view(looking_from(eye), eye);
    const auto& solid = scene.moving().instances;
    ASSERT_EQ(solid.size(), 2u);
    EXPECT_LT(glm::distance(glm::vec3(solid[0].model[3]), eye), glm::distance(glm::vec3(solid[1].model[3]), eye));
    const auto& through = scene.see_through().instances;
    ASSERT_EQ(through.size(), 3u);  // two panes and the static lake
    for (std::size_t i = 1; i < through.size(); ++i)
        EXPECT_GE(glm::distance(glm::vec3(through[i - 1].model[3]), eye),
                  glm::distance(glm::vec3(through[i].model[3]), eye));
}

// Far from the eye a car's body is drawn as a box and its wheels not at all.
TEST(GatheringDetail, FarCarsAreBoxesWithoutWheels) {
    const auto car = [](const std::string& name, float z) {
        return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) + R"(], "children": [
            {"name": "Body", "components": [{"type": "Renderer", "fields": {"material": "stone", "mesh": "car_body"}}]},
            {"name": "Wheel", "components": [{"type": "Renderer", "fields": {"material": "stone", "mesh": "wheel"}}]}]})";
    };
    TestWorld test{
        (app::register_game_types(),
         engine_test::Files{{"materials.json", R"({"materials": [{"name": "stone", "color": [0.5, 0.5, 0.5]}]})"},
                            {"scenes/cars.json", R"({"scene": "cars", "objects": [)" + car("Near", 10.0f) + ", " +
                                                     car("Far", 10.0f + window::kDetailDistance) + "]}"}})};
    test.world().load_scene("cars");
    window::MeshCatalogue meshes;
    window::SceneGathering scene;
    scene.gather(test.world(), meshes);
    scene.order_for_view(looking_from(eye), eye);
    std::vector<engine::MeshKind> near, far;
    for (const window::InstanceRun& run : scene.moving().runs)
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i)
            (scene.moving().instances[i].model[3].z > 30.0f ? far : near).push_back(meshes.kind(run.mesh));
    EXPECT_EQ(near, (std::vector<engine::MeshKind>{engine::MeshKind::CarBody, engine::MeshKind::Wheel}));
    EXPECT_EQ(far, std::vector<engine::MeshKind>{engine::MeshKind::Box});
}

TEST(SkidStrips, JoinEachWheelsMarksAndFadeWithAge) {
    vehiclekit::SkidMarks marks;
    vehiclekit::SkidTrail trail;
    vehiclekit::SkidMarks::settle(trail, 0.8f, vehiclekit::SkidMarks::kSlideSeconds);  // a slide long enough to mark
    // Two wheels side by side sliding north, a mark every half metre.
    for (int i = 0; i < 4; ++i)
        for (std::size_t wheel = 0; wheel < 2; ++wheel)
            marks.lay(trail, wheel, {static_cast<float>(wheel) * 1.5f, 0.0f, 0.5f * static_cast<float>(i)}, 0.8f);
    std::vector<window::MeshInstance> strips;
    window::gather_skid_strips(marks, 0, strips);
    ASSERT_EQ(strips.size(), 8u);
    for (std::size_t k = 2; k < strips.size(); ++k) {
        // A joined strip lies along its wheel's path, half a metre long, not across to the other wheel.
        const glm::vec3 along = glm::vec3(strips[k].model[2]);
        EXPECT_NEAR(std::abs(along.z), 0.54f, 0.01f) << k;
        EXPECT_NEAR(along.x, 0.0f, 1e-4f) << k;
    }
    EXPECT_LT(strips[0].colour.a, strips[7].colour.a) << "older marks are paler";
    window::gather_skid_strips(marks, marks.laid(), strips);
    EXPECT_TRUE(strips.empty()) << "marks up to `since` are left out";
}

}  // namespace
}  // namespace window_test
