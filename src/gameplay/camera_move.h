#pragma once
// Turns a camera by dragging the pointer: proportional to the drag since the
// previous frame, about its own and the world's up axis.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CameraMove : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CameraMove>& type);
    void on_update() override;

private:
    engine::Ref<engine::Camera> cam;
    glm::vec3 nextposition{0.0f};
};
