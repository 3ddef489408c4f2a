#pragma once
// The windows of the buildings' walls, made at start-up instead of read from image
// files: a few window styles, each a layer of window bays in rows, some panes lit.
#include <cstdint>
#include <vector>

namespace window {

struct FacadeTexture {
    static constexpr int kStyles = 4;
    static constexpr int kBays = 8;        // bays across and rows up in one layer
    static constexpr int kBayTexels = 32;  // a bay's side
    static constexpr int kSide = kBays * kBayTexels;

    // RGBA, layer after layer, rows from the bottom. Alpha 255: wall, tinted by the
    // building's colour; alpha 0: glass, its own colour.
    std::vector<std::uint8_t> rgba;
};

FacadeTexture make_facade_texture();

}  // namespace window
