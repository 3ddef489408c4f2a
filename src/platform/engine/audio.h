#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace engine {

// A sound or music source. A clip with a length stops by itself unless it loops.
class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& type);
    void on_enable() override;
    void on_update() override;

    void Play();
    void Stop();
    bool playing() const { return playing_; }
    // How often it has been started since the game began.
    std::int32_t play_count() const { return play_count_; }
    float volume() const { return volume_; }
    void set_volume(float volume);

    std::string clip;
    float length = 0.0f;  // seconds; 0 plays until stopped
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    std::int32_t play_count_ = 0;
    float played_ = 0.0f;
};

// What the camera hears; the game switches it with its enabled flag.
class AudioListener : public Component {
public:
    static void describe(TypeBuilder<AudioListener>& type);
};

}  // namespace engine
