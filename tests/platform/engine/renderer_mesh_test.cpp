// A renderer names a mesh and its numbers; the loader refuses what the window could not make.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/asset_error.h"
#include "platform/engine/mesh_kinds.h"
#include "platform/engine/render.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// The argument is pasted between the braces of "fields" as raw JSON members, so a caller writes
// its own quotes and commas but no outer braces.
std::string renderer(const std::string& fields) {
    return R"({"name": "Thing", "components": [{"type": "Renderer", "fields": {)" + fields + "}}]}";
}

TEST(RendererMesh, RefusesMeshesTheWindowCannotMake) {
    struct Case {
        std::string fields, location, message;
    };
    // The third case names no mesh, yet its message speaks of "box": that is the kind a renderer
    // has by default, and it takes no numbers. A wrong count is reported at the list itself, a
    // number out of range at its own index, as in shape/1.
    const Case cases[] = {
        {R"("mesh": "teapot")", "/components/0/fields/mesh",
         "no mesh is called \"teapot\"; the meshes are box, car_body"},
        {R"("mesh": "wheel", "shape": [0.6, 16, 3])", "/components/0/fields/shape",
         "the mesh \"wheel\" takes 2 numbers, not 3"},
        {R"("shape": [1])", "/components/0/fields/shape", "the mesh \"box\" takes 0 numbers, not 1"},
        {R"("mesh": "wheel", "shape": [0.6, 2])", "/components/0/fields/shape/1",
         "a wheel's segments must be from 6 to 48"},
        {R"("mesh": "car_body", "shape": [-0.1])", "/components/0/fields/shape/0",
         "a car_body's nose must be from 0 to 0.9"},
    };
    for (const Case& c : cases) {
        TestWorld w{{{"prefabs/broken.json", renderer(c.fields)}}};
        try {
            w.assets().prefab("broken");
            ADD_FAILURE() << "loaded: " << c.fields;
        } catch (const engine::AssetError& e) {
            const std::string text = e.what();
            // The ": " after the location pins its end. Without it, a report at ".../shape/1"
            // would also satisfy a case that expects ".../shape".
            EXPECT_NE(text.find("broken.json:" + c.location + ": "), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

TEST(RendererMesh, ShortShapesTakeTheKindsOwnNumbers) {
    TestWorld w{{{"prefabs/car.json", renderer(R"("mesh": "car_body", "shape": [0.4], "isStatic": true)")}}};
    EXPECT_NO_THROW(w.assets().prefab("car"));
    const engine::MeshKindInfo* body = engine::find_mesh_kind("car_body");
    ASSERT_NE(body, nullptr);
    const std::vector<float> shape{0.4f};
    EXPECT_FLOAT_EQ(engine::mesh_parameter(*body, shape, 0), 0.4f);
    // The list has one number, so index 1 lies past its end and the kind's fallback answers.
    EXPECT_FLOAT_EQ(engine::mesh_parameter(*body, shape, 1), body->parameters[1].fallback);
    // A number written at run time outside its range is held to it.
    const std::vector<float> wild{5.0f};
    // 5.0 is above the nose's upper bound, so the bound itself comes back.
    EXPECT_FLOAT_EQ(engine::mesh_parameter(*body, wild, 0), body->parameters[0].high);
    // The kinds are listed in the order of the enum, each findable by its name.
    for (const engine::MeshKindInfo& k : engine::mesh_kinds()) {
        // Addresses are compared, not contents: both lookups must return the element of the list
        // itself, never a copy.
        EXPECT_EQ(&engine::mesh_kind_info(k.kind), &k);
        EXPECT_EQ(engine::find_mesh_kind(k.name), &k);
    }
}

}  // namespace
