#pragma once
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The splash scene's only logic: straight into the garage behind a progress bar.
class SplashManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SplashManager>& type);

    void on_start() override;
    engine::Routine Loading(std::string levelName);

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Slider> slider;
};
