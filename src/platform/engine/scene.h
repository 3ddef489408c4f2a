#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

// The root objects of one loaded scene, in file order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Object by path from the roots ("Canvas/MainMenu/Play"); nullptr when there is none.
    GameObject* find(std::string_view path) const;

    // Visits every object depth first in file order; stop by returning false.
    template <class F>
    bool walk(F&& visit) const {
        for (const auto& root : roots_)
            if (!walk_from(*root, visit)) return false;
        return true;
    }

private:
    friend class World;

    template <class F>
    static bool walk_from(GameObject& object, F& visit) {
        if (object.destroyed()) return true;
        if (!visit(object)) return false;
        for (const auto& child : object.children())
            if (!walk_from(*child, visit)) return false;
        return true;
    }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
