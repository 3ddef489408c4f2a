#pragma once
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The garage's vehicle carousel.
class CarSelectionExample : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CarSelectionExample>& type);

    // Loads the gameplay scene; the caller has shown Loadingscreenn.
    engine::Routine Loading(std::string levelName);

    engine::Ref<engine::Slider> sliderloading;
    engine::Ref<engine::GameObject> Loadingscreenn;
};
