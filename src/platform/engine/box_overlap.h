#pragma once
// Whether two boxes overlap (touching faces do not), by separating axes: the three
// face normals of each and the nine cross products of their edges.
#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine {

inline bool boxes_overlap(const btTransform& a, const btVector3& half_a, const btTransform& b,
                          const btVector3& half_b) {
    constexpr float kParallel = 1e-6f;  // keeps the cross axes of parallel edges from all passing
    const btMatrix3x3& ra = a.getBasis();
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = ra.transposeTimes(b.getBasis());
    const btVector3 t = ra.transpose() * (b.getOrigin() - a.getOrigin());
    btMatrix3x3 abs_r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs_r[i][j] = std::abs(r[i][j]) + kParallel;
    for (int i = 0; i < 3; ++i) {
        const float reach_b = half_b[0] * abs_r[i][0] + half_b[1] * abs_r[i][1] + half_b[2] * abs_r[i][2];
        if (std::abs(t[i]) >= half_a[i] + reach_b) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float reach_a = half_a[0] * abs_r[0][j] + half_a[1] * abs_r[1][j] + half_a[2] * abs_r[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= reach_a + half_b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float reach_a = half_a[i1] * abs_r[i2][j] + half_a[i2] * abs_r[i1][j];
            const float reach_b = half_b[j1] * abs_r[i][j2] + half_b[j2] * abs_r[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= reach_a + reach_b) return false;
        }
    }
    return true;
}

}  // namespace engine
