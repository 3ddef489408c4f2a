#pragma once
// Boxes that seldom move, filed by the ground cells (x, z) their bounds cover, so
// that a small query meets only its neighbours. A box too large for the cells
// (a city's ground) is met by every query. Cells share a fixed set of buckets, so
// filing again reuses the memory of the last filing, and queries allocate nothing.
#include <LinearMath/btVector3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class BoxGrid {
public:
    static constexpr float kCell = 20.0f;          // metres
    static constexpr std::int64_t kMaxCells = 64;  // per box; beyond it, met by every query
    static constexpr std::size_t kBuckets = 1024;  // a power of two

    BoxGrid() : starts_(kBuckets + 1, 0) {}

    // Files `items` (pointers to T) afresh; bounds(item, min, max) gives each one's box.
    template <class Items, class Bounds>
    void rebuild(const Items& items, Bounds&& bounds) {
        std::fill(starts_.begin(), starts_.end(), 0);
        large_.clear();
        btVector3 min, max;
        for (const auto& item : items) {
            bounds(*item, min, max);
            const Span s = span(min, max);
            if (too_large(s)) {
                large_.push_back(&*item);
                continue;
            }
            for_cells(s, [&](std::size_t bucket) { ++starts_[bucket + 1]; });
        }
        for (std::size_t b = 0; b < kBuckets; ++b) starts_[b + 1] += starts_[b];
        // Room to spare, so that a few more boxes filed later do not reach the heap.
        const std::size_t filed = starts_[kBuckets];
        if (filed > filed_.capacity()) filed_.reserve(2 * filed);
        filed_.resize(filed);
        ends_.assign(starts_.begin(), starts_.end() - 1);
        for (const auto& item : items) {
            bounds(*item, min, max);
            const Span s = span(min, max);
            if (!too_large(s)) for_cells(s, [&](std::size_t bucket) { filed_[ends_[bucket]++] = &*item; });
        }
    }

    // Calls visit(item) for every box filed in a bucket of a cell the bounds touch: a box
    // may be visited more than once, and one from a cell nearby that shares a bucket.
    template <class F>
    void visit(const btVector3& min, const btVector3& max, F&& visit) const {
        for (T* item : large_) visit(item);
        const Span s = span(min, max);
        if ((s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > static_cast<std::int64_t>(kBuckets)) {
            for (T* item : filed_) visit(item);
            return;
        }
        for_cells(s, [&](std::size_t bucket) {
            for (std::size_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i) visit(filed_[i]);
        });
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
    static bool too_large(const Span& s) { return (s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > kMaxCells; }
    static std::size_t bucket(std::int64_t x, std::int64_t z) {
        const auto mixed = static_cast<std::uint64_t>(x) * 73856093u ^ static_cast<std::uint64_t>(z) * 19349663u;
        return static_cast<std::size_t>(mixed & (kBuckets - 1));
    }
    template <class F>
    static void for_cells(const Span& s, F&& f) {
        for (std::int64_t x = s.x0; x <= s.x1; ++x)
            for (std::int64_t z = s.z0; z <= s.z1; ++z) f(bucket(x, z));
    }

    std::vector<std::size_t> starts_;  // bucket b's boxes are filed_[starts_[b], starts_[b + 1])
    std::vector<std::size_t> ends_;    // while filing
    std::vector<T*> filed_;
    std::vector<T*> large_;
};

}  // namespace engine
