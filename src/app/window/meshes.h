#pragma once
// The meshes renderers name, made in code from their few numbers. Pure geometry: no
// GL here, so the shapes can be checked without a driver. A mesh fills the unit box
// (-0.5 .. 0.5 on each axis) that its object's transform scales, as the plain box does.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/engine/mesh_kinds.h"

namespace window {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // rgb: a colour of the vertex's own; a: 1 takes the material's colour (times rgb), 0 keeps rgb.
    glm::vec4 tint;
    // x: glows always (a head light, a lamp); y: glows while the car brakes (a tail light);
    // z: a wall with windows; w: opacity.
    glm::vec4 look;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// How much of a mesh is made: all of it, or only what an eye lower than its top can see
// (a building's walls and the outside of its ledge, not its roof). Kinds without such a
// part are made whole.
enum class MeshPart { Whole, SeenFromBelow };

Mesh make_mesh(engine::MeshKind kind, std::span<const float> shape, MeshPart part = MeshPart::Whole);

}  // namespace window
