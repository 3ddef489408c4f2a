#pragma once
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The gameplay scene's heads-up layer: sound and traffic settings, pause, and
// the two ways out of the level.
class GamePLayUI : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GamePLayUI>& type);
    static engine::Slot<GamePLayUI> instance;

    void on_create() override;

    void PausePAnelActive();
    void Resume();
    void Restart();
    void Home();

    // Leaves the level behind the loading screen.
    engine::Routine Loading(std::string levelName);

    engine::Ref<engine::GameObject> Pausepanel;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> trafficobjects;
    engine::Ref<engine::AudioSource> soundbtn;
};
