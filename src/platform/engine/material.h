#pragma once
#include <string>

#include "platform/engine/handle.h"
#include "platform/engine/value.h"

namespace engine {

// A shared look (name and colour) that renderers point at; materials live
// as long as the world that loaded them.
class Material : public Object {
public:
    // Assets belong to no world: a material is in the shared handle table.
    Material(std::string name, Color color) : Object(HandleTable::shared()), name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }

private:
    std::string name_;
    Color color_;
};

}  // namespace engine
