#pragma once
// Where a banner or native view sits: one horizontal flag plus one vertical flag,
// e.g. kTop + kCentre = 10 for a banner along the top edge.

namespace admediation {

inline constexpr int kLeft = 1;
inline constexpr int kCentre = 2;
inline constexpr int kRight = 4;
inline constexpr int kTop = 8;
inline constexpr int kMiddle = 16;  // vertical centre
inline constexpr int kBottom = 32;

constexpr bool is_valid_position(int code) {
    const int horizontal = code & (kLeft | kCentre | kRight);
    const int vertical = code & (kTop | kMiddle | kBottom);
    const auto single = [](int flags) { return flags != 0 && (flags & (flags - 1)) == 0; };
    return code == (horizontal | vertical) && single(horizontal) && single(vertical);
}

}  // namespace admediation
