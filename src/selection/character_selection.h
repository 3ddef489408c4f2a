#pragma once
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Driver character, game mode and steering choice before a drive.
class CharacterSelection : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CharacterSelection>& type);

    // Loads the gameplay scene; the caller has shown loadingtwo.
    engine::Routine Loadingtwo(std::string levelName);

    engine::Ref<engine::GameObject> loadingtwo;
    engine::Ref<engine::Slider> slidertwo;
};
