#pragma once
// The world in 3D as a player sees it: solid things, their reflections in a show-room
// floor, the sky, the skid marks, the shadows, then what is seen through. Needs a
// current GL context with a depth and a stencil buffer.
#include <cstdint>
#include <vector>

#include "app/window/mesh_pass.h"
#include "app/window/scene_gathering.h"
#include "app/window/shadow_pass.h"
#include "app/window/sky_pass.h"

namespace engine {
class World;
}

namespace window {

class WorldPass {
public:
    WorldPass();
    void draw(engine::World& world, float aspect);
    // The sun, sky and haze of the frames drawn from now on (daylight until told).
    void set_lighting(const Lighting& lighting) { light_ = lighting; }
    const Lighting& lighting() const { return light_; }

private:
    void update_skid_strips(engine::World& world);

    MeshCatalogue meshes_;
    SceneGathering scene_;
    MeshPass pass_;
    ShadowPass shadows_;
    SkyPass sky_;
    InstanceBuffer statics_, moving_, see_through_, glows_, skids_, static_shadows_, moving_shadows_;
    std::uint64_t uploaded_statics_ = 0;
    std::uint64_t skids_laid_ = ~std::uint64_t{0};
    InstanceBatch skid_batch_;
    std::vector<Gathered> skid_items_;
    std::vector<MeshInstance> skid_strips_;
    MeshId strip_mesh_;
    Lighting light_ = kDaylight;
};

}  // namespace window
