#pragma once
// Every mesh a frame has named, made once per kind and shape and kept for the life of
// the drawing code, so steady frames make none. No GL: the mesh pass uploads the ones
// it has not seen yet.
#include <cstdint>
#include <span>
#include <vector>

#include "app/window/meshes.h"

namespace window {

using MeshId = std::uint32_t;

class MeshCatalogue {
public:
    MeshId id_of(engine::MeshKind kind, std::span<const float> shape, MeshPart part = MeshPart::Whole);
    engine::MeshKind kind(MeshId id) const { return entries_[id].kind; }
    const Mesh& mesh(MeshId id) const { return entries_[id].mesh; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        engine::MeshKind kind;
        std::vector<float> shape;
        MeshPart part;
        Mesh mesh;
    };
    std::vector<Entry> entries_;
};

}  // namespace window
