/*
 * Builds a transform's matrix and converts between quaternions and Euler angles in degrees.
 */
#include "platform/engine/transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::matrix() const {
    // Read from the right: a point is scaled, then rotated, then moved.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

glm::quat rotation_from_euler_degrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Turns about z first, then x, then y; the inverse below depends on this order.
    return qy * qx * qz;
}

glm::vec3 euler_degrees_from_rotation(const glm::quat& q) {
    // Inverse of qy * qx * qz.
    const float sin_x = glm::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    // x stays within -90 to 90, so (100, 0, 0) returns as about (80, 180, 180), the same rotation.
    const float x = std::asin(sin_x);
    const float y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    return glm::degrees(glm::vec3(x, y, z));
}

}  // namespace engine
