#pragma once
// Where the world is seen from: the kit's camera, a scene camera, or a default.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace window {

struct View {
    glm::mat4 view_projection{1.0f};
    glm::vec3 eye{0.0f};
};

// The view of the vehicle kit's camera while it runs, else of the first enabled scene
// camera; a camera looks along its local -Z with +Y up, as every object faces. Without
// one, a view from above and behind the origin.
View camera_view(engine::World& world, float aspect);

}  // namespace window
