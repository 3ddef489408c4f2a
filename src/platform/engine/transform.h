#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Local position, rotation and scale relative to the parent object.
struct Transform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool operator==(const Transform&) const = default;
    // Scale, then rotate, then move: a point of the object into its parent's space.
    glm::mat4 matrix() const;
};

// Rotation from Euler angles in degrees, applied in the order z, x, y.
glm::quat rotation_from_euler_degrees(const glm::vec3& degrees);
glm::vec3 euler_degrees_from_rotation(const glm::quat& rotation);

}  // namespace engine
