#pragma once
// The meshes a Renderer may name, made in code by the window from a few numbers each
// (the renderer's `shape`). The engine knows only their names and parameters, so the
// loader can refuse a mesh it would not draw.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace engine {

enum class MeshKind {
    Box,       // the unit box
    CarBody,   // the lower body of a car: bonnet, boot, head and tail lights
    Cabin,     // the glass house on a car's body
    Wheel,     // a tyre round the local x axis, with a lighter rim and spokes
    Tree,      // a trunk and a crown
    LampPost,  // a pole, an arm and a lamp
    Cross,     // a turning cross (the health pickup)
    Arch,      // a half ring over a road
    Barrier,   // a striped board on two legs
    Building,  // a block with windowed walls and a flat roof behind a ledge
    Water,     // a flat surface that catches the sun
    Mirror,    // a floor that shows what stands on it, a little
    Pool,      // a round pool of light, fading to its edge
    Stripes,   // painted bars across the top, one after another along z (lane marks, crossings)
};

struct MeshParameter {
    std::string_view name;
    float fallback;  // when the renderer's shape stops short of it
    float low, high;
};

struct MeshKindInfo {
    MeshKind kind;
    std::string_view name;
    std::span<const MeshParameter> parameters;
};

// Every kind, in the order of the enum.
std::span<const MeshKindInfo> mesh_kinds();
// nullptr for a name no kind has.
const MeshKindInfo* find_mesh_kind(std::string_view name);
const MeshKindInfo& mesh_kind_info(MeshKind kind);

// The value of parameter `index` of a kind for a renderer's shape: the shape's number, or
// the parameter's fallback when the shape is shorter.
float mesh_parameter(const MeshKindInfo& kind, std::span<const float> shape, std::size_t index);

}  // namespace engine
