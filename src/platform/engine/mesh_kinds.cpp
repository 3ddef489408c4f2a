#include "platform/engine/mesh_kinds.h"

#include <algorithm>

namespace engine {

namespace {

// Lengths are shares of the renderer's unit box unless a name says otherwise.
constexpr std::array<MeshParameter, 3> kCarBody{{
    {"nose", 0.3f, 0.0f, 0.9f},    // how far the bonnet's front drops, of the height
    {"tail", 0.15f, 0.0f, 0.9f},   // how far the boot's back drops
    {"round", 0.08f, 0.0f, 0.3f},  // the corners' chamfer, of the width
}};
constexpr std::array<MeshParameter, 3> kCabin{{
    {"taper", 0.12f, 0.0f, 0.45f},       // how much narrower the roof is, each side
    {"windscreen", 0.3f, 0.0f, 0.45f},   // the front glass's slope, of the length
    {"rear_window", 0.2f, 0.0f, 0.45f},  // the back glass's slope
}};
constexpr std::array<MeshParameter, 2> kWheel{{
    {"rim", 0.6f, 0.1f, 0.95f},  // the rim's radius, of the tyre's
    {"segments", 10.0f, 6.0f, 48.0f},
}};
constexpr std::array<MeshParameter, 2> kTree{{
    {"trunk", 0.35f, 0.05f, 0.9f},  // the trunk's height below the crown
    {"crown", 0.5f, 0.1f, 0.5f},    // the crown's radius
}};
constexpr std::array<MeshParameter, 1> kLampPost{{
    {"arm", 0.4f, 0.0f, 0.5f},  // the arm's reach over the road
}};
constexpr std::array<MeshParameter, 2> kCross{{
    {"thickness", 0.3f, 0.05f, 0.9f}, {"turn", 90.0f, -720.0f, 720.0f},  // degrees a second about its up axis
}};
constexpr std::array<MeshParameter, 2> kArch{{
    {"thickness", 0.08f, 0.01f, 0.45f},  // the ring's width, of the span
    {"segments", 14.0f, 4.0f, 48.0f},
}};
constexpr std::array<MeshParameter, 1> kBarrier{{
    {"stripes", 7.0f, 1.0f, 40.0f},
}};
constexpr std::array<MeshParameter, 2> kBuilding{{
    {"ledge", 0.04f, 0.0f, 0.3f},  // how far the ledge stands above the roof, of the height
    {"rim", 0.03f, 0.005f, 0.3f},  // the ledge's thickness, of the width
}};
constexpr std::array<MeshParameter, 1> kMirror{{
    {"reflection", 0.3f, 0.0f, 0.9f},  // how much of what stands on it shows
}};

constexpr std::array<MeshParameter, 2> kStripes{{
    {"count", 8.0f, 1.0f, 64.0f}, {"fill", 0.5f, 0.05f, 1.0f},  // the painted share of each stripe's length
}};

constexpr std::array<MeshKindInfo, 14> kKinds{{
    {MeshKind::Box, "box", {}},
    {MeshKind::CarBody, "car_body", kCarBody},
    {MeshKind::Cabin, "cabin", kCabin},
    {MeshKind::Wheel, "wheel", kWheel},
    {MeshKind::Tree, "tree", kTree},
    {MeshKind::LampPost, "lamp_post", kLampPost},
    {MeshKind::Cross, "cross", kCross},
    {MeshKind::Arch, "arch", kArch},
    {MeshKind::Barrier, "barrier", kBarrier},
    {MeshKind::Building, "building", kBuilding},
    {MeshKind::Water, "water", {}},
    {MeshKind::Mirror, "mirror", kMirror},
    {MeshKind::Pool, "pool", {}},
    {MeshKind::Stripes, "stripes", kStripes},
}};

}  // namespace

std::span<const MeshKindInfo> mesh_kinds() { return kKinds; }

const MeshKindInfo* find_mesh_kind(std::string_view name) {
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const MeshKindInfo& k) { return k.name == name; });
    return found == kKinds.end() ? nullptr : &*found;
}

const MeshKindInfo& mesh_kind_info(MeshKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

float mesh_parameter(const MeshKindInfo& kind, std::span<const float> shape, std::size_t index) {
    const MeshParameter& p = kind.parameters[index];
    return index < shape.size() ? std::clamp(shape[index], p.low, p.high) : p.fallback;
}

}  // namespace engine
