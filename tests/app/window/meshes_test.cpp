// The meshes made in code: each fills its unit box, faces outwards as wound, and follows its numbers.
#include "app/window/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/window/mesh_catalogue.h"

namespace window_test {
namespace {

using engine::MeshKind;

// `t` is the offset of the triangle's first index, not the triangle's number, so it steps by three
// and `t + 2` must still be inside `indices`. The result is left unnormalised: it points to the
// side from which the corners run counter-clockwise, its length is twice the triangle's area, and
// it is zero when the corners lie on one line.
glm::vec3 triangle_normal(const window::Mesh& mesh, std::size_t t) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                    c = mesh.vertices[mesh.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

TEST(Meshes, EveryKindFillsItsBoxAndIsWoundAsItsNormals) {
    for (const engine::MeshKindInfo& kind : engine::mesh_kinds()) {
        SCOPED_TRACE(std::string(kind.name));
        const window::Mesh mesh = window::make_mesh(kind.kind, {});
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        glm::vec3 low{1e9f}, high{-1e9f};
        for (const window::MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        constexpr float kProud = 5e-3f;  // lamps stand a hair proud of a car's ends
        EXPECT_GE(low.x, -0.5f - kProud);
        EXPECT_GE(low.y, -0.5f - kProud);
        EXPECT_GE(low.z, -0.5f - kProud);
        EXPECT_LE(high.x, 0.5f + kProud);
        EXPECT_LE(high.y, 0.5f + kProud);
        EXPECT_LE(high.z, 0.5f + kProud);
        // Height and width are added so that a flat mesh can pass too: no height and a width of 1
        // still gives 1.0.
        EXPECT_GT(high.y - low.y + high.x - low.x, 0.9f) << "fills its box";
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
            const glm::vec3 wound = triangle_normal(mesh, t);
            // A triangle squeezed to a line has no direction, and normalizing its zero vector
            // would give NaN, which fails the comparison below.
            if (glm::length(wound) < 1e-7f) continue;
            // A dot product of 0.99 allows about 8 degrees between the wound face and its first
            // corner's normal; a triangle wound the wrong way round gives a value near -1.
            EXPECT_GT(glm::dot(glm::normalize(wound), mesh.vertices[mesh.indices[t]].normal), 0.99f)
                << "triangle " << t / 3;
        }
    }
}

// Closed convex shapes: every face looks away from the middle.
TEST(Meshes, SolidShapesFaceOutwards) {
    for (const MeshKind kind : {MeshKind::Box, MeshKind::CarBody, MeshKind::Cabin, MeshKind::Wheel}) {
        const window::Mesh mesh = window::make_mesh(kind, {});
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            // The unit box is centred on the origin, so a triangle's centre is also the direction
            // from the middle out to it. A face at x = 0.5 with normal (1, 0, 0) gives 0.5, and
            // the same face turned inwards gives -0.5.
            const glm::vec3 centre =
                (mesh.vertices[mesh.indices[t]].position + mesh.vertices[mesh.indices[t + 1]].position +
                 mesh.vertices[mesh.indices[t + 2]].position) /
                3.0f;
            EXPECT_GT(glm::dot(mesh.vertices[mesh.indices[t]].normal, centre), -1e-4f)
                << engine::mesh_kind_info(kind).name << " triangle " << t / 3;
        }
    }
}

// From below its top, a building is its walls and the outside of its ledge: the same faces
// as the whole one's, each looking out sideways; other kinds have no such part.
TEST(Meshes, ABuildingSeenFromBelowKeepsWhatFacesOutwards) {
    const window::Mesh whole = window::make_mesh(MeshKind::Building, {});
    const window::Mesh below = window::make_mesh(MeshKind::Building, {}, window::MeshPart::SeenFromBelow);
    EXPECT_LT(below.indices.size(), whole.indices.size());
    // Starts below the box's floor at -0.5, so any vertex raises it.
    float top = -1.0f;
    for (const window::MeshVertex& v : below.vertices) {
        top = std::max(top, v.position.y);
        EXPECT_NEAR(v.normal.y, 0.0f, 1e-6f);
        // Seen in plan, the normal must point the same way as the vertex lies from the centre. The
        // inner side of a ledge, say at x = 0.4 and facing -x, would give -0.4 and fail.
        EXPECT_GT(glm::dot(glm::vec2(v.normal.x, v.normal.z), glm::vec2(v.position.x, v.position.z)), 0.0f);
        const bool in_whole =
            std::any_of(whole.vertices.begin(), whole.vertices.end(), [&](const window::MeshVertex& w) {
                // Compared exactly, without tolerance, so both parts have to get their vertices
                // from the same arithmetic.
                return w.position == v.position && w.normal == v.normal && w.look == v.look && w.tint == v.tint;
            });
        EXPECT_TRUE(in_whole);
    }
    EXPECT_FLOAT_EQ(top, 0.5f) << "up to the ledge's top, which hides the roof";
    for (const MeshKind kind : {MeshKind::Box, MeshKind::Tree, MeshKind::CarBody})
        EXPECT_EQ(window::make_mesh(kind, {}, window::MeshPart::SeenFromBelow).indices.size(),
                  window::make_mesh(kind, {}).indices.size());
}

TEST(Meshes, TheNumbersShapeTheMesh) {
    // A tail light glows with the brakes, a head light always.
    const window::Mesh car = window::make_mesh(MeshKind::CarBody, {});
    bool tail = false, head = false;
    for (const window::MeshVertex& v : car.vertices) {
        // The car's rear is at +z and its front at -z; the 0.49 limit accepts only glowing
        // vertices at the very ends.
        tail = tail || (v.look.y > 0.5f && v.position.z > 0.49f);
        head = head || (v.look.x > 0.5f && v.position.z < -0.49f);
    }
    EXPECT_TRUE(tail);
    EXPECT_TRUE(head);
    // More segments, more triangles; the rim's light colour reaches as far as its number says.
    const std::vector<float> coarse{0.5f, 8.0f}, fine{0.5f, 24.0f};
    EXPECT_LT(window::make_mesh(MeshKind::Wheel, coarse).indices.size(),
              window::make_mesh(MeshKind::Wheel, fine).indices.size());
    // The wheel turns about x, so a vertex's radius is its length in y and z. The outermost vertex
    // with zero tint alpha should lie at the first number, 0.5, times the wheel's radius of 0.5,
    // which is 0.25.
    float rim = 0.0f;
    for (const window::MeshVertex& v : window::make_mesh(MeshKind::Wheel, coarse).vertices)
        if (v.tint.a == 0.0f) rim = std::max(rim, glm::length(glm::vec2(v.position.y, v.position.z)));
    EXPECT_NEAR(rim, 0.25f, 1e-4f);
    // Stripes: as many painted bars as asked.
    const std::vector<float> five{5.0f, 0.5f};
    // Each bar is one quad of two triangles, six indices, so five bars make 30.
    EXPECT_EQ(window::make_mesh(MeshKind::Stripes, five).indices.size(), 5u * 6u);
}

TEST(MeshCatalogue, MakesEachKindAndShapeOnce) {
    window::MeshCatalogue catalogue;
    const std::vector<float> a{0.3f}, b{0.4f};
    const window::MeshId first = catalogue.id_of(MeshKind::Wheel, a);
    EXPECT_EQ(catalogue.id_of(MeshKind::Wheel, a), first);
    EXPECT_NE(catalogue.id_of(MeshKind::Wheel, b), first);
    EXPECT_NE(catalogue.id_of(MeshKind::Box, {}), first);
    EXPECT_NE(catalogue.id_of(MeshKind::Wheel, a, window::MeshPart::SeenFromBelow), first)
        << "a part is a mesh of its own";
    // Five different requests were not made: the repeated wheel with `a` shares its id, which
    // leaves two wheels, the box and the wheel's part.
    EXPECT_EQ(catalogue.size(), 4u);
    EXPECT_EQ(catalogue.kind(first), MeshKind::Wheel);
}

}  // namespace
}  // namespace window_test
