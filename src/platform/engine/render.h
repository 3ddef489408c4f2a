#pragma once
#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace engine {

// Draws its object with a shared material.
class Renderer : public Component {
public:
    static void describe(TypeBuilder<Renderer>& type);

    Ref<Material> material;
};

// A scene camera; the window draws what the enabled one sees.
class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f;
};

}  // namespace engine
