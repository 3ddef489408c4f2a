/*
 * Appends triangles to one mesh, with corners in counter-clockwise order seen from the front.
 * Quads, boxes and faces all end in polygon, which gives every flat piece its own vertices and a
 * single normal, so edges stay sharp; fan writes its vertices itself.
 */
#include "app/window/mesh_builder.h"

#include <array>
#include <vector>

namespace window {

std::uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, const Paint& paint) {
    mesh_.vertices.push_back({position, normal, paint.tint, paint.look});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

namespace {

// Newell's normal, unnormalised: sound for any convex polygon, whichever corners are close together.
glm::vec3 newell(std::span<const glm::vec3> corners) {
    // The length is twice the area: the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives
    // (0,0,2), facing +Z.
    glm::vec3 normal{0.0f};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        normal += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

}  // namespace

void MeshBuilder::polygon(std::span<const glm::vec3> corners, const Paint& paint) {
    if (corners.size() < 3) return;
    glm::vec3 normal = newell(corners);
    if (glm::dot(normal, normal) < 1e-12f) return;  // folded flat: nothing to see
    normal = glm::normalize(normal);
    const std::uint32_t first = vertex(corners[0], normal, paint);
    for (std::size_t i = 1; i < corners.size(); ++i) vertex(corners[i], normal, paint);
    // Triangles spread from the first corner, which fills the outline only if it is convex: five
    // corners give 0-1-2, 0-2-3 and 0-3-4.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Paint& paint) {
    const std::array<glm::vec3, 4> corners{a, b, c, d};
    polygon(corners, paint);
}

// Takes corners in either direction round and reverses them if needed, so that the front looks
// away from the reference point or towards it. The sign of the normal against the line from the
// reference to the corners' centre decides.
void MeshBuilder::face(std::span<const glm::vec3> corners, glm::vec3 reference, Facing facing, const Paint& paint) {
    if (corners.size() < 3) return;
    glm::vec3 centre{0.0f};
    for (const glm::vec3& c : corners) centre += c;
    centre /= static_cast<float>(corners.size());
    const float side = glm::dot(newell(corners), centre - reference);
    if ((side >= 0.0f) == (facing == Facing::Away)) {
        polygon(corners, paint);
        return;
    }
    std::vector<glm::vec3> reversed(corners.rbegin(), corners.rend());
    polygon(reversed, paint);
}

// l must be the lower corner and h the higher on every axis, or sides would face inwards.
void MeshBuilder::box(glm::vec3 l, glm::vec3 h, const Paint& paint, unsigned sides) {
    if (sides & PlusX) quad({h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}, paint);
    if (sides & MinusX) quad({l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {l.x, h.y, l.z}, paint);
    if (sides & PlusY) quad({l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, l.z}, paint);
    if (sides & MinusY) quad({l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}, paint);
    if (sides & PlusZ) quad({l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, paint);
    if (sides & MinusZ) quad({l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}, paint);
}

void MeshBuilder::fan(glm::vec3 centre, std::span<const glm::vec3> rim, const Paint& middle, const Paint& edge) {
    if (rim.size() < 3) return;
    // The first two rim points set the normal for the whole fan, so the rim should lie flat and
    // run counter-clockwise.
    const glm::vec3 normal = glm::normalize(glm::cross(rim[0] - centre, rim[1] - centre));
    const std::uint32_t hub = vertex(centre, normal, middle);
    const std::uint32_t first = vertex(rim[0], normal, edge);
    for (std::size_t i = 1; i < rim.size(); ++i) vertex(rim[i], normal, edge);
    const auto count = static_cast<std::uint32_t>(rim.size());
    // The remainder closes the ring: with eight rim points the last triangle joins point 7 to
    // point 0.
    for (std::uint32_t i = 0; i < count; ++i)
        mesh_.indices.insert(mesh_.indices.end(), {hub, first + i, first + (i + 1) % count});
}

}  // namespace window
