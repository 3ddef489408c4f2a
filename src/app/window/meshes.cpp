/*
 * Turns a kind and its shape numbers into flat faces in a local space about one unit on a side,
 * centred on the origin, which the instance's matrix scales to size. make_mesh picks the builder
 * for the kind; it lays out corners by hand or with ring, and passes them to a MeshBuilder whose
 * take hands over the result. Faces given to `face` are turned by a reference point, so that point
 * has to lie on the right side of each one. Paint carries the rest to the shader: tint alpha 1
 * multiplies by the instance's colour and 0 ignores it, while look holds glow, switched glow,
 * windows and opacity.
 */
#include "app/window/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "app/window/mesh_builder.h"

namespace window {

namespace {

using Facing = MeshBuilder::Facing;

float parameter(engine::MeshKind kind, std::span<const float> shape, std::size_t index) {
    return engine::mesh_parameter(engine::mesh_kind_info(kind), shape, index);
}

// Rounds to the nearest count and never goes below 3, the fewest corners that enclose an area:
// 11.6 gives 12, and 1 gives 3.
int segments_of(float value) { return std::max(3, static_cast<int>(std::lround(value))); }

// A ring of points round an axis through `centre`: angle 0 along `a`, a quarter turn along `b`.
std::vector<glm::vec3> ring(glm::vec3 centre, glm::vec3 a, glm::vec3 b, int segments) {
    // The first point is not repeated at the end: 4 segments give 0, 90, 180 and 270 degrees, and
    // callers wrap the index to close the ring. The lengths of `a` and `b` are the radii.
    std::vector<glm::vec3> points;
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + std::cos(angle) * a + std::sin(angle) * b);
    }
    return points;
}

// Joins two rings of the same count with quads facing away from the axis point `inside`.
void band(MeshBuilder& mesh, std::span<const glm::vec3> lower, std::span<const glm::vec3> upper, glm::vec3 inside,
          const Paint& paint) {
    // `upper` is read with the indexes of `lower`, so it needs at least as many points, starting
    // at the same angle, or the quads would twist.
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const std::size_t j = (i + 1) % lower.size();
        // Along the lower edge and back along the upper one, so the outline does not cross itself;
        // which way it winds is left to `face`.
        const std::array<glm::vec3, 4> q{lower[i], lower[j], upper[j], upper[i]};
        mesh.face(q, inside, Facing::Away, paint);
    }
}

// A column standing on `bottom`, closed at the top but not underneath. The point at half height
// lies behind both the sides and the lid, so one reference serves for all.
void prism(MeshBuilder& mesh, glm::vec3 bottom, float height, float radius, int sides, const Paint& paint) {
    const auto low = ring(bottom, {radius, 0, 0}, {0, 0, radius}, sides);
    const auto high = ring(bottom + glm::vec3(0, height, 0), {radius, 0, 0}, {0, 0, radius}, sides);
    const glm::vec3 inside = bottom + glm::vec3(0, height / 2, 0);
    band(mesh, low, high, inside, paint);
    mesh.face(high, inside, Facing::Away, paint);
}

// Fixed colours, each used with a tint alpha of 0 so that the instance's colour does not change
// them.
const glm::vec3 kHeadLight{1.0f, 0.96f, 0.82f};
const glm::vec3 kTailLight{0.55f, 0.04f, 0.04f};
const glm::vec3 kRim{0.78f, 0.79f, 0.82f};
const glm::vec3 kHub{0.42f, 0.43f, 0.46f};
const glm::vec3 kTrunk{0.36f, 0.25f, 0.15f};
const glm::vec3 kStripeWhite{0.95f, 0.95f, 0.95f};

Mesh box() {
    MeshBuilder mesh;
    mesh.box(glm::vec3(-0.5f), glm::vec3(0.5f), kMaterialPaint);
    return mesh.take();
}

// Cross-sections along the car from its nose (-z, as every object faces) to its tail,
// each a rectangle with its top corners cut, lofted into one body.
Mesh car_body(std::span<const float> shape) {
    const float nose = parameter(engine::MeshKind::CarBody, shape, 0);
    const float tail = parameter(engine::MeshKind::CarBody, shape, 1);
    const float round = parameter(engine::MeshKind::CarBody, shape, 2);
    struct Station {
        float z, half_width, top;
    };
    // `nose` and `tail` lower the ends and `round` narrows them: with nose 0.2 and round 0.1 the
    // front is 0.4 half wide with its top at 0.3, and the next station, at z -0.45, is 0.5 half
    // wide with its top at 0.34. The z values have to keep rising for the sections not to fold
    // over each other, which holds for a round above 0 and below 0.4.
    const std::array<Station, 6> stations{{
        {-0.5f, 0.5f - round, 0.5f - nose},
        {-0.5f + round * 0.5f, 0.5f, 0.5f - nose * 0.8f},
        {-0.2f, 0.5f, 0.5f},
        {0.3f, 0.5f, 0.5f},
        {0.5f - round * 0.5f, 0.5f, 0.5f - tail * 0.8f},
        {0.5f, 0.5f - round, 0.5f - tail},
    }};
    const auto section = [&](const Station& s) {
        // The limits keep the two cuts from meeting on the roof and from eating the whole side.
        // With round 0.1, half width 0.5 and top 0.5 they are 0.1 and 0.2; a larger round stops at
        // 0.25 and 0.4.
        const float cut_x = std::min(round, s.half_width * 0.5f);
        const float cut_y = std::min(round * 2.0f, (s.top + 0.5f) * 0.4f);
        // Six points in the same order for each station, because band joins sections index by
        // index.
        return std::vector<glm::vec3>{{-s.half_width, -0.5f, s.z},         {s.half_width, -0.5f, s.z},
                                      {s.half_width, s.top - cut_y, s.z},  {s.half_width - cut_x, s.top, s.z},
                                      {-s.half_width + cut_x, s.top, s.z}, {-s.half_width, s.top - cut_y, s.z}};
    };
    MeshBuilder mesh;
    for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
        // Moves along with the pair of sections, so that it stays between them.
        const glm::vec3 inside{0.0f, -0.2f, (stations[k].z + stations[k + 1].z) / 2};
        band(mesh, section(stations[k]), section(stations[k + 1]), inside, kMaterialPaint);
    }
    const glm::vec3 centre{0.0f, -0.2f, 0.0f};
    // The bands leave both ends open; the first and last sections close them.
    mesh.face(section(stations.front()), centre, Facing::Away, kMaterialPaint);
    mesh.face(section(stations.back()), centre, Facing::Away, kMaterialPaint);

    // Lamps stand a hair proud of the ends, in the upper half of each.
    const auto lamps = [&](const Station& end, float out, const Paint& paint) {
        // Heights are shares of the end's own height, so lamps follow a lowered nose: a top at 0.3
        // gives a height of 0.8 and a lamp from y -0.06 to 0.18.
        const float height = end.top + 0.5f;
        const float low = end.top - height * 0.45f, high = end.top - height * 0.15f;
        const float inner = end.half_width * 0.45f, outer = end.half_width * 0.92f;
        // The left lamp is the right one reflected, which reverses its winding; `face` turns both
        // outwards.
        for (const float side : {-1.0f, 1.0f}) {
            const std::array<glm::vec3, 4> q{{{side * inner, low, end.z + out},
                                              {side * outer, low, end.z + out},
                                              {side * outer, high, end.z + out},
                                              {side * inner, high, end.z + out}}};
            mesh.face(q, centre, Facing::Away, paint);
        }
    };
    // look.x makes head lamps glow at all times, while look.y leaves the tail lamps to the
    // instance's extras.x. The offset is negative at the nose and positive at the tail, so both
    // move outwards; in the same plane as the body they would flicker against it.
    lamps(stations.front(), -0.004f, {{kHeadLight, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}});
    lamps(stations.back(), 0.004f, {{kTailLight, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}});
    return mesh.take();
}

Mesh cabin(std::span<const float> shape) {
    const float taper = parameter(engine::MeshKind::Cabin, shape, 0);
    const float front = parameter(engine::MeshKind::Cabin, shape, 1);
    const float back = parameter(engine::MeshKind::Cabin, shape, 2);
    // `front` and `back` pull in the roof's ends and `taper` its sides: front 0.3 and back 0.1 put
    // the roof from z -0.2 to 0.4. It keeps an area while taper is below 0.5 and front + back
    // below 1.
    const float x = 0.5f - taper, zf = -0.5f + front, zb = 0.5f - back;
    const std::array<glm::vec3, 4> base{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}};
    const std::array<glm::vec3, 4> roof{{{-x, 0.5f, zf}, {x, 0.5f, zf}, {x, 0.5f, zb}, {-x, 0.5f, zb}}};
    MeshBuilder mesh;
    const glm::vec3 inside{0.0f};
    // Sides only: the base stays open, and the roof is added apart for its own dark colour.
    band(mesh, base, roof, inside, kMaterialPaint);
    mesh.face(roof, inside, Facing::Away, own_colour({0.16f, 0.16f, 0.18f}));
    return mesh.take();
}

// Round the local x axis: the tread in the material's colour, and on each side a rim
// whose spokes show the wheel turning.
Mesh wheel(std::span<const float> shape) {
    // The parameter is a share of the wheel's radius, which is 0.5 here: 0.6 gives a rim of radius
    // 0.3.
    const float rim = 0.5f * parameter(engine::MeshKind::Wheel, shape, 0);
    const int segments = segments_of(parameter(engine::MeshKind::Wheel, shape, 1));
    const glm::vec3 ay{0, 0.5f, 0}, az{0, 0, 0.5f};
    MeshBuilder mesh;
    const auto left = ring({-0.5f, 0, 0}, ay, az, segments), right = ring({0.5f, 0, 0}, ay, az, segments);
    band(mesh, left, right, glm::vec3(0.0f), kMaterialPaint);
    for (const float side : {-0.5f, 0.5f}) {
        const glm::vec3 centre{side, 0, 0}, inside{0, 0, 0};
        const auto tyre = ring(centre, ay, az, segments);
        // The axes are already 0.5 long, so dividing by 0.5 turns the radius back into a share:
        // 0.3 scales them by 0.6.
        const auto edge = ring(centre, ay * (rim / 0.5f), az * (rim / 0.5f), segments);
        // Each segment gives a piece of tyre wall and a triangle of the hub. Colours alternate by
        // index, so an odd count puts two of kRim side by side where the ring closes.
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % segments;
            const std::array<glm::vec3, 4> wall{tyre[i], tyre[j], edge[j], edge[i]};
            mesh.face(wall, inside, Facing::Away, kMaterialPaint);
            const std::array<glm::vec3, 3> spoke{centre, edge[i], edge[j]};
            mesh.face(spoke, inside, Facing::Away, own_colour(i % 2 == 0 ? kRim : kHub));
        }
    }
    return mesh.take();
}

Mesh tree(std::span<const float> shape) {
    const float trunk = parameter(engine::MeshKind::Tree, shape, 0);
    const float crown = parameter(engine::MeshKind::Tree, shape, 1);
    MeshBuilder mesh;
    // The trunk runs half a crown radius past its own length to end inside the crown: with trunk
    // and crown both 0.3 it stops at y -0.05, while the crown spans -0.2 to 0.4. The min below
    // lowers a crown that would otherwise pass the top of the box at 0.5.
    prism(mesh, {0, -0.5f, 0}, trunk + crown * 0.5f, 0.07f, 6, own_colour(kTrunk));
    // The crown: a low sphere of faceted rings, lighter at the top where the sun is.
    const glm::vec3 centre{0, std::min(0.5f - crown, -0.5f + trunk + crown), 0};
    constexpr int kRings = 3, kSides = 7;
    std::vector<std::vector<glm::vec3>> rings;
    for (int r = 0; r <= kRings; ++r) {
        // Three bands need four rings, at -90, -30, 30 and 90 degrees.
        const float angle = glm::pi<float>() * (static_cast<float>(r) / kRings - 0.5f);
        // The floor of 0.02 keeps the rings at the poles from shrinking to a point, which would
        // give their quads two corners in one place.
        const float radius = std::max(std::cos(angle), 0.02f) * crown, height = std::sin(angle) * crown;
        rings.push_back(ring(centre + glm::vec3(0, height, 0), {radius, 0, 0}, {0, 0, radius}, kSides));
    }
    for (int r = 0; r < kRings; ++r)
        band(mesh, rings[r], rings[r + 1], centre, material_shade(0.8f + 0.13f * static_cast<float>(r)));
    return mesh.take();
}

// The post at the middle, the arm reaching along +x to the lamp over the road.
Mesh lamp_post(std::span<const float> shape) {
    const float arm = parameter(engine::MeshKind::LampPost, shape, 0);
    // The post's foot stands on the ground and the arm's end lies on the post: never seen, left out.
    using Side = MeshBuilder::Side;
    MeshBuilder mesh;
    mesh.box({-0.04f, -0.5f, -0.5f}, {0.04f, 0.46f, 0.5f}, kMaterialPaint, Side::AllSides & ~Side::MinusY);
    // The max keeps the arm at least as long as the post is wide, so a tiny or negative `arm`
    // cannot turn the box inside out.
    mesh.box({-0.04f, 0.43f, -0.35f}, {std::max(arm, 0.04f), 0.46f, 0.35f}, kMaterialPaint,
             Side::AllSides & ~Side::MinusX);
    // Hangs under the last 0.14 of the arm. Tint alpha 0 and look.x 1 make it glow in its own
    // colour.
    mesh.box({arm - 0.14f, 0.4f, -0.5f}, {arm, 0.43f, 0.5f}, {{1.0f, 0.93f, 0.7f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}});
    return mesh.take();
}

Mesh cross(std::span<const float> shape) {
    // Half the bar's thickness: 0.3 gives a bar from -0.15 to 0.15. The upright is two pieces that
    // start at the bar's edges, because overlapping fronts in one plane would flicker.
    const float t = 0.5f * parameter(engine::MeshKind::Cross, shape, 0);
    MeshBuilder mesh;
    mesh.box({-0.5f, -t, -0.5f}, {0.5f, t, 0.5f}, kMaterialPaint);
    mesh.box({-t, t, -0.5f}, {t, 0.5f, 0.5f}, kMaterialPaint);
    mesh.box({-t, -0.5f, -0.5f}, {t, -t, 0.5f}, kMaterialPaint);
    return mesh.take();
}

// A half ring standing on its two feet at the bottom of the box.
Mesh arch(std::span<const float> shape) {
    const float thickness = parameter(engine::MeshKind::Arch, shape, 0);
    const int segments = segments_of(parameter(engine::MeshKind::Arch, shape, 1));
    // Reach 1 touches the box at x -0.5 and 0.5 and at y 0.5; x is halved because the box is as
    // high as it is wide.
    const auto point = [](float angle, float reach, float z) {
        return glm::vec3(reach * 0.5f * std::cos(angle), -0.5f + reach * std::sin(angle), z);
    };
    // Thickness 0.1 gives an inner reach of 0.8: in local units the ring is 0.1 thick at its feet
    // and 0.2 at its top.
    const float inner = 1.0f - 2.0f * thickness;
    MeshBuilder mesh;
    for (int i = 0; i < segments; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float b = glm::pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The middle of this piece of the ring, behind all four of its faces. A single point for
        // the whole arch would lie in the opening and turn the under faces the wrong way.
        const glm::vec3 mid = point((a + b) / 2, (1.0f + inner) / 2, 0.0f);
        for (const float z : {-0.5f, 0.5f}) {
            const std::array<glm::vec3, 4> side{point(a, inner, z), point(a, 1, z), point(b, 1, z), point(b, inner, z)};
            mesh.face(side, mid, Facing::Away, kMaterialPaint);
        }
        const std::array<glm::vec3, 4> outer{point(a, 1, -0.5f), point(b, 1, -0.5f), point(b, 1, 0.5f),
                                             point(a, 1, 0.5f)};
        mesh.face(outer, mid, Facing::Away, kMaterialPaint);
        const std::array<glm::vec3, 4> under{point(a, inner, -0.5f), point(b, inner, -0.5f), point(b, inner, 0.5f),
                                             point(a, inner, 0.5f)};
        mesh.face(under, mid, Facing::Away, kMaterialPaint);
    }
    return mesh.take();
}

// A board in the upper half, striped in the material's colour and white, on two legs.
Mesh barrier(std::span<const float> shape) {
    // At least one stripe, or there would be no board.
    const int stripes = std::max(1, static_cast<int>(std::lround(parameter(engine::MeshKind::Barrier, shape, 0))));
    MeshBuilder mesh;
    for (const float x : {-0.4f, 0.4f})
        mesh.box({x - 0.02f, -0.5f, -0.3f}, {x + 0.02f, 0.0f, 0.3f}, own_colour({0.3f, 0.3f, 0.32f}));
    for (int i = 0; i < stripes; ++i) {
        // Both edges come from the same formula, so neighbours meet exactly: 4 stripes have edges
        // at -0.5, -0.25, 0, 0.25 and 0.5.
        const float x0 = -0.5f + static_cast<float>(i) / static_cast<float>(stripes);
        const float x1 = -0.5f + static_cast<float>(i + 1) / static_cast<float>(stripes);
        mesh.box({x0, 0.0f, -0.5f}, {x1, 0.5f, 0.5f}, i % 2 == 0 ? kMaterialPaint : own_colour(kStripeWhite));
    }
    return mesh.take();
}

// Walls with windows up to the roof, then a plain ledge round a lower, darker roof.
Mesh building(std::span<const float> shape, MeshPart part) {
    const float ledge = parameter(engine::MeshKind::Building, shape, 0);
    const float rim = parameter(engine::MeshKind::Building, shape, 1);
    const float roof = 0.5f - ledge;
    // look.z 1 lets the wall texture show; `plain` leaves it at 0 and so has no windows.
    const Paint windows{{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    const Paint plain = material_shade(1.08f);
    const glm::vec3 inside{0.0f};
    MeshBuilder mesh;
    const std::array<glm::vec3, 4> corners{{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}};
    // The inset is a share of the full width, taken from each side: 0.1 moves a corner from 0.5 to
    // 0.4.
    const auto at = [](glm::vec3 c, float y, float inset) {
        return glm::vec3(c.x * (1 - 2 * inset), y, c.z * (1 - 2 * inset));
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
        const std::array<glm::vec3, 4> wall{at(a, -0.5f, 0), at(b, -0.5f, 0), at(b, roof, 0), at(a, roof, 0)};
        mesh.face(wall, inside, Facing::Away, windows);
        const std::array<glm::vec3, 4> band_out{at(a, roof, 0), at(b, roof, 0), at(b, 0.5f, 0), at(a, 0.5f, 0)};
        mesh.face(band_out, inside, Facing::Away, plain);
        // An eye below the top sees neither the ledge's inner side and top nor the roof. The walls
        // and outer band above stay the same in both parts, so changing from one to the other does
        // not show.
        if (part == MeshPart::SeenFromBelow) continue;
        const std::array<glm::vec3, 4> band_in{at(a, roof, rim), at(b, roof, rim), at(b, 0.5f, rim), at(a, 0.5f, rim)};
        // This side looks in over the roof, towards the middle, unlike the outer band.
        mesh.face(band_in, inside, Facing::Towards, plain);
        const std::array<glm::vec3, 4> top{at(a, 0.5f, 0), at(b, 0.5f, 0), at(b, 0.5f, rim), at(a, 0.5f, rim)};
        // The reference lies below the whole box, so flat faces look up however deep the ledge is.
        mesh.face(top, {0, -1, 0}, Facing::Away, plain);
    }
    if (part == MeshPart::SeenFromBelow) return mesh.take();
    const std::array<glm::vec3, 4> flat{at(corners[0], roof, rim), at(corners[1], roof, rim), at(corners[2], roof, rim),
                                        at(corners[3], roof, rim)};
    mesh.face(flat, {0, -1, 0}, Facing::Away, material_shade(0.7f));
    return mesh.take();
}

// Only the top face: what lies under a flat surface is never seen.
Mesh top_face() {
    MeshBuilder mesh;
    const std::array<glm::vec3, 4> top{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}};
    mesh.face(top, glm::vec3(0.0f), Facing::Away, kMaterialPaint);
    return mesh.take();
}

Mesh pool() {
    MeshBuilder mesh;
    const auto edge = ring({0, 0.5f, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, 24);  // counter-clockwise from above
    // `fan` takes the winding as given, so the ring's order matters here. look.x 1 makes the pool
    // independent of the sun, and look.w falls from 1 at the centre to 0 at the rim to fade it
    // out; tint alpha 1 lets the instance choose the colour.
    mesh.fan({0, 0.5f, 0}, edge, {{1, 1, 1, 1}, {1, 0, 0, 1}}, {{1, 1, 1, 1}, {1, 0, 0, 0}});
    return mesh.take();
}

Mesh stripes(std::span<const float> shape) {
    const int count = std::max(1, static_cast<int>(std::lround(parameter(engine::MeshKind::Stripes, shape, 0))));
    const float fill = parameter(engine::MeshKind::Stripes, shape, 1);
    MeshBuilder mesh;
    for (int i = 0; i < count; ++i) {
        // The length is split into equal slots and `fill` is the share of each that is painted:
        // count 4 and fill 0.5 put the first stripe from -0.5 to -0.375 and the second from -0.25.
        // At fill 1 they join up.
        const float z0 = -0.5f + static_cast<float>(i) / static_cast<float>(count);
        const float z1 = z0 + fill / static_cast<float>(count);
        const std::array<glm::vec3, 4> top{{{-0.5f, 0.5f, z0}, {-0.5f, 0.5f, z1}, {0.5f, 0.5f, z1}, {0.5f, 0.5f, z0}}};
        mesh.face(top, glm::vec3(0.0f), Facing::Away, kMaterialPaint);
    }
    return mesh.take();
}

}  // namespace

// `part` matters to Building alone; the other kinds give the same mesh for either part.
Mesh make_mesh(engine::MeshKind kind, std::span<const float> shape, MeshPart part) {
    switch (kind) {
        case engine::MeshKind::Box:
            return box();
        case engine::MeshKind::CarBody:
            return car_body(shape);
        case engine::MeshKind::Cabin:
            return cabin(shape);
        case engine::MeshKind::Wheel:
            return wheel(shape);
        case engine::MeshKind::Tree:
            return tree(shape);
        case engine::MeshKind::LampPost:
            return lamp_post(shape);
        case engine::MeshKind::Cross:
            return cross(shape);
        case engine::MeshKind::Arch:
            return arch(shape);
        case engine::MeshKind::Barrier:
            return barrier(shape);
        case engine::MeshKind::Building:
            return building(shape, part);
        case engine::MeshKind::Water:
            return top_face();
        case engine::MeshKind::Mirror:
            return top_face();
        case engine::MeshKind::Pool:
            return pool();
        case engine::MeshKind::Stripes:
            return stripes(shape);
    }
    // Reached only by a value outside the cases. With no default in the switch, a compiler can
    // warn when a new kind is not handled.
    return box();
}

}  // namespace window
