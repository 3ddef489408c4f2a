#pragma once
// What the 3D passes draw, read from the world without touching GL. Renderers marked
// static are packed once, when the set of them changes (a scene load); the others are
// gathered, sorted and packed every frame.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "app/window/mesh_catalogue.h"

namespace engine {
class World;
}

namespace window {

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    // x: how hard the car it belongs to brakes (its tail lights glow); y: the window style
    // of a building; z: where its windows start in the window texture; w: unused.
    glm::vec4 extras{0.0f};
};

// How a kind's shadow is drawn: none (flat things, and what casts too little to be worth
// it: wheels, lamp posts, a car's cabin over its body's blob, the bonus arches), a soft
// blob, or the outline of its box (a building's, a box's).
enum class ShadowShape : std::uint8_t { None, Blob, Footprint };
ShadowShape shadow_shape(engine::MeshKind kind);

inline constexpr float kEverywhere = 1e30f;
// Lane marks and crossings are painted flat: this far along the road they are thinner than
// a pixel, and only shimmer.
inline constexpr float kPaintReach = 150.0f;

struct Gathered {
    MeshInstance instance;
    MeshId mesh = 0;
    MeshId far_mesh = 0;  // drawn instead beyond kDetailDistance: a plain box for a car's body, kNoMesh for its wheels
    ShadowShape shadow = ShadowShape::None;
    float distance = 0.0f;      // squared, from the eye; set when ordered
    float reach = kEverywhere;  // metres from the eye beyond which it is too small to draw
    MeshId from_below = 0;      // drawn instead while the eye is lower than the tops of its run
    std::int32_t group = 0;     // runs never mix groups (a static thing's layer and place)
};

// A box round things in the world, to leave out what the view does not see.
struct Bounds {
    glm::vec3 low{1e30f}, high{-1e30f};
    void add(const glm::mat4& model);
    // Whether any of the box may be inside the view of `view_projection`.
    bool seen_by(const glm::mat4& view_projection) const;
    // Metres from `point` to the nearest point of the box; 0 inside it.
    float distance_from(glm::vec3 point) const;
};

// Instances in runs of one mesh, as they are uploaded and drawn.
struct InstanceRun {
    MeshId mesh = 0;
    std::uint32_t first = 0, count = 0;
    Bounds bounds;
    float reach = kEverywhere;  // drawn while the nearest of its bounds is within this many metres of the eye
    MeshId from_below = 0;      // the mesh drawn while the eye is lower than `lowest_top`
    float lowest_top = -1e30f;  // metres: the lowest of its instances' top faces
    std::int32_t group = 0;
};
struct InstanceBatch {
    std::vector<MeshInstance> instances;
    std::vector<InstanceRun> runs;
    // The order to draw the runs in; their own order when empty.
    std::vector<std::uint32_t> order;
    // Keeps the order of `items`, starting a run wherever the mesh or the group changes.
    void pack(std::span<const Gathered> items);
};

// The instances that cast a shadow, by its shape, each shape drawn at once: the
// footprints first, then the blobs.
struct ShadowCasters {
    std::vector<MeshInstance> instances;
    std::uint32_t footprints = 0;
    Bounds footprint_bounds, blob_bounds;
    void pack(std::span<const Gathered> items);
};

// The floor of a show-room that mirrors what stands on it.
struct MirrorFloor {
    bool present = false;
    float height = 0.0f;
    float reflection = 0.0f;
};

// Metres from the eye beyond which a car's body and cabin are drawn as boxes and its
// wheels not at all, casting no shadow: that far, the shapes are a few pixels and their
// vertices cost a software renderer dear.
inline constexpr float kDetailDistance = 50.0f;
inline constexpr MeshId kNoMesh = ~MeshId{0};

class SceneGathering {
public:
    // Refills the moving and see-through lists (keeping their memory) with the renderers
    // of objects active in the hierarchy, kept objects first, then the active scene, moving
    // bodies where they are between physics steps (time().physics_blend); the static ones
    // are packed again only when they changed.
    void gather(engine::World& world, MeshCatalogue& meshes);
    // Leaves out what moves outside the view, orders the rest for drawing from `eye` and
    // packs it: solid things by mesh, the nearest first within one, so the depth test
    // spares the pixels they hide; see-through ones farthest first, so they blend over
    // what is behind them.
    void order_for_view(const glm::mat4& view_projection, glm::vec3 eye);

    // Its runs in the order of the last view: layer by layer, the nearest squares first.
    const InstanceBatch& statics() const { return statics_; }
    // Packed with the statics, when they change.
    const ShadowCasters& static_shadows() const { return static_shadows_; }
    // Counts the times the static batch was packed: a pass uploads it when this changes.
    std::uint64_t statics_version() const { return statics_version_; }
    const InstanceBatch& moving() const { return moving_; }
    const ShadowCasters& moving_shadows() const { return moving_shadows_; }
    const InstanceBatch& see_through() const { return see_through_; }
    // Pools of light, added over everything else.
    const InstanceBatch& glows() const { return glows_; }
    const MirrorFloor& mirror() const { return mirror_; }
    std::size_t size() const {
        return statics_.instances.size() + moving_.instances.size() + see_through_.instances.size() +
               glows_.instances.size();
    }

private:
    struct Walk;
    enum class Statics { Sign, Gather };
    std::vector<Gathered> moving_items_, see_through_items_, glow_items_;
    std::vector<Gathered> static_items_, static_see_through_, static_glows_;
    InstanceBatch statics_, moving_, see_through_, glows_;
    ShadowCasters static_shadows_, moving_shadows_;
    std::uint64_t statics_signature_ = 0, statics_version_ = 0;
    MirrorFloor mirror_, static_mirror_;
};

}  // namespace window
