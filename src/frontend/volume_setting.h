#pragma once
// A volume slider tied to the audio source on its own object and to one saved
// float. SoundsAll and ButtonSounds are the same logic with different keys.
#include <string_view>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class VolumeSetting : public engine::Component {
public:
    void on_start() override;
    void on_update() override;

    // Moves the slider to the stored volume; its value-changed event does the rest.
    void load();
    // Bound to the slider's value-changed event.
    void SetVolume(float vol);
    void save();

    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<engine::AudioSource> audioSrc;
    float musicVolume = 1.0f;

protected:
    explicit VolumeSetting(std::string_view key) : key_(key) {}

    template <class T>
    static void describe_setting(engine::TypeBuilder<T>& type);

private:
    std::string_view key_;  // one of progress::keys, which live for the whole run
};

// The sound volume ("soundvolume"), on the game's effects source.
class SoundsAll : public VolumeSetting {
public:
    SoundsAll();
    static void describe(engine::TypeBuilder<SoundsAll>& type);
};

// The music volume ("musicvolume"), on the menu music.
class ButtonSounds : public VolumeSetting {
public:
    ButtonSounds();
    static void describe(engine::TypeBuilder<ButtonSounds>& type);
};
