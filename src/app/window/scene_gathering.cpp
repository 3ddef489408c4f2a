#include "app/window/scene_gathering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component_lookup.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/traffic_car.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace window {

namespace {

glm::mat4 local_matrix(const engine::Transform& t) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t.position) * glm::mat4_cast(t.rotation), t.scale);
}

// Metres: a thing lower than this, or whose top is no higher, casts no shadow worth drawing
// (the ground itself, roads, kerbs and marks).
constexpr float kFlatHeight = 0.25f;
constexpr float kLowestTop = 0.3f;

// The static city is drawn top down: what stands on the ground first, the ground last,
// so the depth test spares the ground's pixels that roads, pavements and houses hide.
// Within a layer, things are grouped by the square of the city they stand in, so the
// squares out of sight can be left out.
constexpr float kSquare = 120.0f;  // metres

std::int32_t group_of(const glm::mat4& model) {
    const float top = model[3].y + glm::length(glm::vec3(model[1])) / 2;
    const std::int32_t layer = top > 0.5f ? 0 : top > 0.01f ? 1 : 2;
    const auto square = [](float v) { return std::clamp(static_cast<std::int32_t>(std::floor(v / kSquare)), -8, 7); };
    return (layer * 16 + square(model[3].x) + 8) * 16 + square(model[3].z) + 8;
}

float radius_of(const glm::mat4& model) {
    return 0.5f * glm::length(glm::vec3(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                        glm::length(glm::vec3(model[2]))));
}

// The six planes of a view, each pointing inwards: a point p is inside when dot(plane.xyz, p) + plane.w >= 0.
std::array<glm::vec4, 6> planes_of(const glm::mat4& view_projection) {
    const glm::mat4 m = glm::transpose(view_projection);
    std::array<glm::vec4, 6> planes{};
    for (int i = 0; i < 3; ++i) {
        planes[static_cast<std::size_t>(2 * i)] = m[3] + m[i];
        planes[static_cast<std::size_t>(2 * i + 1)] = m[3] - m[i];
    }
    return planes;
}

// Whether a sphere round the instance's unit box is at least partly inside the view.
bool in_view(const glm::mat4& model, const glm::mat4& view_projection) {
    const glm::vec3 centre{model[3]};
    const float radius = radius_of(model);
    for (const glm::vec4& plane : planes_of(view_projection))
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * glm::length(glm::vec3(plane))) return false;
    return true;
}

// Buildings differ by where they stand: a window style of four and a start in the texture.
glm::vec2 window_variant(const glm::mat4& model) {
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(model[3].x * 4.0f));
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(model[3].z * 4.0f));
    std::uint32_t h = x * 73856093u ^ z * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return {static_cast<float>(h % 4u), static_cast<float>((h >> 8) % 64u)};
}

}  // namespace

ShadowShape shadow_shape(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Building:
        case engine::MeshKind::Box:
            return ShadowShape::Footprint;
        case engine::MeshKind::CarBody:
        case engine::MeshKind::Tree:
        case engine::MeshKind::Cross:
        case engine::MeshKind::Barrier:
            return ShadowShape::Blob;
        default:
            return ShadowShape::None;
    }
}

void Bounds::add(const glm::mat4& model) {
    const glm::vec3 centre{model[3]};
    const glm::vec3 reach{radius_of(model)};
    low = glm::min(low, centre - reach);
    high = glm::max(high, centre + reach);
}

bool Bounds::seen_by(const glm::mat4& view_projection) const {
    for (const glm::vec4& plane : planes_of(view_projection)) {
        // The box's corner furthest along the plane's normal.
        const glm::vec3 corner{plane.x >= 0 ? high.x : low.x, plane.y >= 0 ? high.y : low.y,
                               plane.z >= 0 ? high.z : low.z};
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

float Bounds::distance_from(glm::vec3 point) const { return glm::distance(glm::clamp(point, low, high), point); }

void InstanceBatch::pack(std::span<const Gathered> items) {
    instances.clear();
    runs.clear();
    std::int32_t group = 0;
    for (const Gathered& item : items) {
        if (runs.empty() || runs.back().mesh != item.mesh || group != item.group)
            runs.push_back({item.mesh,
                            static_cast<std::uint32_t>(instances.size()),
                            0,
                            {},
                            item.reach,
                            item.from_below,
                            1e30f,
                            item.group});
        group = item.group;
        instances.push_back(item.instance);
        InstanceRun& run = runs.back();
        ++run.count;
        run.bounds.add(item.instance.model);
        const glm::mat4& m = item.instance.model;
        // The lowest corner of the unit box's top face, however it is turned.
        run.lowest_top = std::min(run.lowest_top, m[3].y + 0.5f * (m[1].y - std::abs(m[0].y) - std::abs(m[2].y)));
    }
}

void ShadowCasters::pack(std::span<const Gathered> items) {
    instances.clear();
    footprint_bounds = blob_bounds = {};
    for (const Gathered& item : items)
        if (item.shadow == ShadowShape::Footprint) {
            instances.push_back(item.instance);
            footprint_bounds.add(item.instance.model);
        }
    footprints = static_cast<std::uint32_t>(instances.size());
    for (const Gathered& item : items)
        if (item.shadow == ShadowShape::Blob) {
            instances.push_back(item.instance);
            blob_bounds.add(item.instance.model);
        }
}

// One walk over the world: what it finds, and what it has seen of the static renderers.
struct SceneGathering::Walk {
    SceneGathering& into;
    MeshCatalogue& meshes;
    // Moving bodies are drawn between their last two physics steps, so that a frame rate
    // above the step rate shows smooth motion.
    const engine::Physics& physics;
    float blend;
    double game_time;
    std::uint64_t static_signature = 0;
    Statics statics = Statics::Sign;

    void from(const engine::GameObject& object, const glm::mat4& parent, float braking) {
        if (object.destroyed() || !object.active_self()) return;
        const glm::mat4 model = parent * local_matrix(physics.drawn_transform(object, blend));
        if (const auto* car = object.get_component<vehiclekit::VehicleController>())
            braking = car->applied_inputs().brake;
        else if (const auto* traffic = object.get_component<vehiclekit::TrafficCar>())
            braking = traffic->stopped() ? 1.0f : 0.0f;
        for (const auto& component : object.components()) {
            const auto* renderer = engine::as<engine::Renderer>(component.get());
            if (renderer && renderer->is_active_and_enabled()) add(*renderer, model, braking);
        }
        for (const auto& child : object.children()) from(*child, model, braking);
    }

    void add(const engine::Renderer& renderer, const glm::mat4& model, float braking) {
        if (renderer.isStatic) {
            const engine::Handle h = renderer.handle();
            static_signature = (static_signature ^ (std::uint64_t(h.index) << 32 | h.generation)) * 0x100000001b3ull;
            if (statics == Statics::Sign) return;
        }
        const engine::Material* material = renderer.material.get();
        if (!material) return;
        const engine::MeshKindInfo* info = engine::find_mesh_kind(renderer.mesh);
        if (!info) return;  // the loader refuses such a name; a runtime write may still set one
        const engine::Color& c = material->color();
        Gathered item{{model, {c.r, c.g, c.b, c.a}, {braking, 0.0f, 0.0f, 0.0f}},
                      meshes.id_of(info->kind, renderer.shape)};
        item.far_mesh = item.from_below = item.mesh;
        if (info->kind == engine::MeshKind::Building)
            item.from_below = meshes.id_of(info->kind, renderer.shape, MeshPart::SeenFromBelow);
        if (info->kind == engine::MeshKind::Stripes) item.reach = kPaintReach;
        if (info->kind == engine::MeshKind::Wheel) item.far_mesh = kNoMesh;
        if (info->kind == engine::MeshKind::CarBody || info->kind == engine::MeshKind::Cabin)
            item.far_mesh = meshes.id_of(engine::MeshKind::Box, {});
        switch (info->kind) {
            case engine::MeshKind::Building: {
                const glm::vec2 variant = window_variant(model);
                item.instance.extras.y = variant.x;
                item.instance.extras.z = variant.y;
                break;
            }
            case engine::MeshKind::Cross: {
                const float turn = engine::mesh_parameter(*info, renderer.shape, 1);
                const auto angle = static_cast<float>(std::fmod(game_time * turn, 360.0));
                item.instance.model = glm::rotate(model, glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f));
                break;
            }
            case engine::MeshKind::Mirror: {
                const MirrorFloor mirror{true, (model * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f)).y,
                                         engine::mesh_parameter(*info, renderer.shape, 0)};
                (renderer.isStatic ? into.static_mirror_ : into.mirror_) = mirror;
                if (renderer.isStatic) into.mirror_ = mirror;
                item.instance.colour.a = std::min(c.a, 1.0f - mirror.reflection);
                break;
            }
            default:
                break;
        }
        if (info->kind == engine::MeshKind::Pool) {
            (renderer.isStatic ? into.static_glows_ : into.glow_items_).push_back(item);
            return;
        }
        const bool see_through = item.instance.colour.a < 1.0f;
        const float height = glm::length(glm::vec3(model[1]));
        if (!see_through && height >= kFlatHeight && model[3].y + height / 2 >= kLowestTop)
            item.shadow = shadow_shape(info->kind);
        if (renderer.isStatic)
            (see_through ? into.static_see_through_ : into.static_items_).push_back(item);
        else
            (see_through ? into.see_through_items_ : into.moving_items_).push_back(item);
    }
};

void SceneGathering::gather(engine::World& world, MeshCatalogue& meshes) {
    const auto walk_all = [&](Statics statics) {
        moving_items_.clear();
        see_through_items_.clear();
        glow_items_.clear();
        mirror_ = static_mirror_;
        Walk walk{*this, meshes, world.physics(), world.time().physics_blend, world.time().game_time, 0, statics};
        for (const engine::Scene* scene : {&world.kept_scene(), &world.active_scene()})
            for (const auto& root : scene->roots()) walk.from(*root, glm::mat4(1.0f), 0.0f);
        return walk.static_signature;
    };
    if (walk_all(Statics::Sign) == statics_signature_ && statics_version_ > 0) return;
    // The static renderers changed (a scene was loaded): walk again, packing them too.
    static_items_.clear();
    static_see_through_.clear();
    static_glows_.clear();
    static_mirror_ = {};
    statics_signature_ = walk_all(Statics::Gather);
    ++statics_version_;
    for (Gathered& g : static_items_) g.group = group_of(g.instance.model);
    std::stable_sort(static_items_.begin(), static_items_.end(), [](const Gathered& a, const Gathered& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.mesh < b.mesh;
    });
    statics_.pack(static_items_);
    static_shadows_.pack(static_items_);
}

void SceneGathering::order_for_view(const glm::mat4& view_projection, glm::vec3 eye) {
    const auto measure = [&](Gathered& g) {
        const glm::vec3 d = glm::vec3(g.instance.model[3]) - eye;
        g.distance = glm::dot(d, d);
    };
    // What moves out of sight is neither drawn nor casts a shadow into it: a car behind
    // the camera may, but its shadow is the smaller loss than drawing every car.
    std::erase_if(moving_items_, [&](const Gathered& g) { return !in_view(g.instance.model, view_projection); });
    // The static runs, each layer's nearest first: what is near hides what is far.
    std::vector<std::uint32_t>& order = statics_.order;
    order.resize(statics_.runs.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto run_distance = [&](std::uint32_t i) { return statics_.runs[i].bounds.distance_from(eye); };
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::int32_t layer_a = statics_.runs[a].group / 256, layer_b = statics_.runs[b].group / 256;
        return layer_a != layer_b ? layer_a < layer_b : run_distance(a) < run_distance(b);
    });
    for (Gathered& g : moving_items_) {
        measure(g);
        if (g.distance > kDetailDistance * kDetailDistance && g.far_mesh != g.mesh) {
            g.mesh = g.far_mesh;
            g.shadow = ShadowShape::None;
        }
    }
    std::erase_if(moving_items_, [](const Gathered& g) { return g.mesh == kNoMesh; });
    std::sort(moving_items_.begin(), moving_items_.end(), [](const Gathered& a, const Gathered& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
    moving_.pack(moving_items_);
    moving_shadows_.pack(moving_items_);
    // The static see-through things (the lake) take their place among the moving ones.
    see_through_items_.insert(see_through_items_.end(), static_see_through_.begin(), static_see_through_.end());
    for (Gathered& g : see_through_items_) measure(g);
    std::sort(see_through_items_.begin(), see_through_items_.end(),
              [](const Gathered& a, const Gathered& b) { return a.distance > b.distance; });
    see_through_.pack(see_through_items_);
    glow_items_.insert(glow_items_.end(), static_glows_.begin(), static_glows_.end());
    glows_.pack(glow_items_);
}

}  // namespace window
