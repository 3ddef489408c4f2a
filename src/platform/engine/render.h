#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace engine {

// Draws its object with a shared material: as the unit box under its transform, or as
// a mesh made in code from the numbers of `shape` (mesh_kinds.h names them).
class Renderer : public Component {
public:
    static void describe(TypeBuilder<Renderer>& type);

    Ref<Material> material;
    std::string mesh = "box";
    std::vector<float> shape;
    // Promises that the object never moves, so its drawing is prepared once per scene
    // instead of every frame.
    bool isStatic = false;
};

// A scene camera; the window draws what the enabled one sees.
class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f;
};

}  // namespace engine
