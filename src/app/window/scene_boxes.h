#pragma once
// What the 3D pass draws, read from the world without touching GL: every live
// renderer as a unit box under its object's world transform, and the view.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class World;
}

namespace window {

struct BoxInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

// The boxes of a frame: see-through ones (a material alpha below 1) are drawn after
// the others, farthest first.
struct SceneBoxes {
    std::vector<BoxInstance> opaque, translucent;
    std::size_t size() const { return opaque.size() + translucent.size(); }
};

// Refills `boxes` (keeping their memory) with the renderers of objects active in the
// hierarchy, kept objects first, then the active scene, in file order; moving bodies
// where they are between physics steps (time().physics_blend).
void collect_boxes(engine::World& world, SceneBoxes& boxes);
// Orders the boxes for drawing from `eye`: the solid ones nearest first, so the
// depth test spares the pixels they hide; the see-through ones farthest first, so
// they blend over what is behind them.
void sort_for_view(SceneBoxes& boxes, glm::vec3 eye);

struct View {
    glm::mat4 view_projection{1.0f};
    glm::vec3 eye{0.0f};
};

// The view of the vehicle kit's camera while it runs, else of the first enabled scene
// camera; a camera looks along its local -Z with +Y up, as every object faces. Without
// one, a view from above and behind the origin.
View camera_view(engine::World& world, float aspect);

}  // namespace window
