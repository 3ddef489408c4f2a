#pragma once
// Comparing plain values bit for bit, for caches that check every frame whether what they
// were worked out from has changed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// The bits in which two values differ, folded into one word: zero when they are the same to
// the bit. There is no early way out, so values that are equal (what a cache check nearly
// always meets) cost a few loads and no branch. A float zero that changed sign differs.
template <class T>
std::uint64_t differing_bits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    std::uint64_t bits = 0;
    std::size_t at = 0;
    for (; at + 8 <= sizeof(T); at += 8) {
        std::uint64_t u, v;
        std::memcpy(&u, x + at, 8);
        std::memcpy(&v, y + at, 8);
        bits |= u ^ v;
    }
    if constexpr (sizeof(T) % 8 != 0) {
        std::uint32_t u, v;
        std::memcpy(&u, x + at, 4);
        std::memcpy(&v, y + at, 4);
        bits |= u ^ v;
    }
    return bits;
}

}  // namespace engine
