#include "app/window/facade_texture.h"

#include <array>
#include <cstddef>

namespace window {

namespace {

struct Pane {
    int x0, x1, y0, y1;  // texels within a bay, ends excluded
};

// Each style's panes in a 32-texel bay: tall windows, a wide band, pairs, and a grid with a mullion.
const std::array<std::array<Pane, 2>, FacadeTexture::kStyles> kStylePanes{{
    {{{9, 23, 6, 27}, {0, 0, 0, 0}}},
    {{{2, 30, 9, 24}, {0, 0, 0, 0}}},
    {{{4, 14, 8, 23}, {18, 28, 8, 23}}},
    {{{6, 15, 6, 26}, {17, 26, 6, 26}}},
}};

std::uint32_t mix_bits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

struct Rgba {
    std::uint8_t r, g, b, a;
};

// The glass of one pane: mostly the dim sky it mirrors, now and then a lit room.
Rgba glass(std::uint32_t seed) {
    const std::uint32_t h = mix_bits(seed);
    if (h % 100u < 14u) return {225, 196, 120, 0};
    const auto shade = static_cast<std::uint8_t>(30 + (h >> 8) % 50u);
    return {shade, static_cast<std::uint8_t>(shade + 12), static_cast<std::uint8_t>(shade + 30), 0};
}

}  // namespace

FacadeTexture make_facade_texture() {
    constexpr int side = FacadeTexture::kSide, bay = FacadeTexture::kBayTexels;
    FacadeTexture t;
    t.rgba.resize(static_cast<std::size_t>(FacadeTexture::kStyles) * side * side * 4);
    for (int style = 0; style < FacadeTexture::kStyles; ++style)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int bx = x / bay, by = y / bay, px = x % bay, py = y % bay;
                Rgba texel{255, 255, 255, 255};
                if (py < 3) texel = {205, 205, 210, 255};  // the floor's band
                for (std::size_t p = 0; p < 2; ++p) {
                    const Pane& pane = kStylePanes[static_cast<std::size_t>(style)][p];
                    if (px < pane.x0 || px >= pane.x1 || py < pane.y0 || py >= pane.y1) continue;
                    const auto seed =
                        static_cast<std::uint32_t>(((style * 64 + by) * 64 + bx) * 2 + static_cast<int>(p));
                    texel = glass(seed);
                    if (py == pane.y1 - 1 || px == pane.x0) texel = {90, 92, 98, 0};  // the frame's shadow
                }
                const std::size_t i = ((static_cast<std::size_t>(style) * side + y) * side + x) * 4;
                t.rgba[i] = texel.r;
                t.rgba[i + 1] = texel.g;
                t.rgba[i + 2] = texel.b;
                t.rgba[i + 3] = texel.a;
            }
    return t;
}

}  // namespace window
