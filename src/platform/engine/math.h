#pragma once
// The engine's vectors and rotations, for the game folders: they reach the math
// library through here, as every third-party header is reached through platform/.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
