#pragma once
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The gameplay scene's heads-up layer.
class GamePLayUI : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GamePLayUI>& type);

    // Leaves the level behind the loading screen.
    engine::Routine Loading(std::string levelName);

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Slider> slider;
};
