/*
 * Looks a mesh up by kind, part and exact shape numbers, making it on a miss; ids are indexes into
 * `entries_`, so entries are only ever appended.
 */
#include "app/window/mesh_catalogue.h"

#include <algorithm>

namespace window {

MeshId MeshCatalogue::id_of(engine::MeshKind kind, std::span<const float> shape, MeshPart part) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].kind == kind && entries_[i].part == part && std::ranges::equal(entries_[i].shape, shape))
            return static_cast<MeshId>(i);
    entries_.push_back({kind, {shape.begin(), shape.end()}, part, make_mesh(kind, shape, part)});
    return static_cast<MeshId>(entries_.size() - 1);
}

}  // namespace window
