#pragma once
// Boxes that seldom move, filed by the ground cells (x, z) their bounds cover, so
// that a small query meets only its neighbours. A box too large for the cells
// (a city's ground) is met by every query. Queries allocate nothing.
#include <LinearMath/btVector3.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class BoxGrid {
public:
    static constexpr float kCell = 20.0f;          // metres
    static constexpr std::int64_t kMaxCells = 64;  // per box; beyond it, met by every query

    void clear() {
        for (auto& [cell, items] : cells_) items.clear();
        large_.clear();
    }

    void insert(T* item, const btVector3& min, const btVector3& max) {
        const Span s = span(min, max);
        if ((s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > kMaxCells) {
            large_.push_back(item);
            return;
        }
        for (std::int64_t x = s.x0; x <= s.x1; ++x)
            for (std::int64_t z = s.z0; z <= s.z1; ++z) cells_[key(x, z)].push_back(item);
    }

    // Calls visit(item) for every box filed in a cell the bounds touch; a box over several
    // of those cells is visited once for each.
    template <class F>
    void visit(const btVector3& min, const btVector3& max, F&& visit) const {
        for (T* item : large_) visit(item);
        const Span s = span(min, max);
        for (std::int64_t x = s.x0; x <= s.x1; ++x)
            for (std::int64_t z = s.z0; z <= s.z1; ++z)
                if (const auto found = cells_.find(key(x, z)); found != cells_.end())
                    for (T* item : found->second) visit(item);
    }

private:
    struct Span {
        std::int64_t x0, x1, z0, z1;
    };
    // Clamped, so that a body flung far away (or not a number) still files somewhere.
    static std::int64_t cell(float at) {
        constexpr float kFar = 1.0e6f;
        const float cells = std::floor(at / kCell);
        return cells > -kFar && cells < kFar ? static_cast<std::int64_t>(cells) : (cells < 0.0f ? -1000000 : 1000000);
    }
    static Span span(const btVector3& min, const btVector3& max) {
        return {cell(min.x()), cell(max.x()), cell(min.z()), cell(max.z())};
    }
    static std::uint64_t key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }

    std::unordered_map<std::uint64_t, std::vector<T*>> cells_;
    std::vector<T*> large_;
};

}  // namespace engine
