#pragma once
// Flat-shaded faces added one at a time, each with its own corners so each keeps its normal.
#include <glm/geometric.hpp>
#include <span>

#include "app/window/meshes.h"

namespace window {

// How a face is coloured and lit (see MeshVertex).
struct Paint {
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 look{0.0f, 0.0f, 0.0f, 1.0f};
};

inline constexpr Paint kMaterialPaint{};
inline Paint own_colour(glm::vec3 colour) { return {{colour, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}; }
inline Paint material_shade(float shade) { return {{shade, shade, shade, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}; }

class MeshBuilder {
public:
    // A convex polygon, corners counter-clockwise seen from its front.
    void polygon(std::span<const glm::vec3> corners, const Paint& paint);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Paint& paint);
    // The same, with the corners in either order: the face is turned to look away from
    // (or towards) `reference`, a point inside (or in front of) the part it bounds.
    enum class Facing { Away, Towards };
    void face(std::span<const glm::vec3> corners, glm::vec3 reference, Facing facing, const Paint& paint);
    // The faces of a box, by the axis they look along; a box may leave out those that
    // lie against another part and are never seen.
    enum Side : unsigned { PlusX = 1, MinusX = 2, PlusY = 4, MinusY = 8, PlusZ = 16, MinusZ = 32, AllSides = 63 };
    // An axis-aligned box from `low` to `high`, its `sides` facing outwards.
    void box(glm::vec3 low, glm::vec3 high, const Paint& paint, unsigned sides = AllSides);
    // A fan round `centre` over the ring of `rim` points (counter-clockwise seen from the
    // front), with a paint and opacity at the centre and another at the rim.
    void fan(glm::vec3 centre, std::span<const glm::vec3> rim, const Paint& middle, const Paint& edge);

    Mesh take() { return std::move(mesh_); }

private:
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, const Paint& paint);
    Mesh mesh_;
};

}  // namespace window
