/*
 * Carries a volume from the saved value to the slider, from there through SetVolume to
 * musicVolume, and on to the audio source at each update. Moving the slider takes the same path
 * and saves the new value.
 */
#include "frontend/volume_setting.h"

#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace {
constexpr float kSeededVolume = 1.0f;
}

// Defined here, not in the header, so only classes described in this source file, as the two below
// are, can use it.
template <class T>
void VolumeSetting::describe_setting(engine::TypeBuilder<T>& type) {
    type.field("SoundSlider", &VolumeSetting::SoundSlider)
        .field("audioSrc", &VolumeSetting::audioSrc)
        .field("musicVolume", &VolumeSetting::musicVolume)
        .operation("load", &VolumeSetting::load)
        .operation("SetVolume", &VolumeSetting::SetVolume)
        .operation("save", &VolumeSetting::save);
}

void VolumeSetting::on_start() {
    engine::SavedProgress& store = world().prefs();
    // Seeded before load(), which reads the key without checking that it exists.
    if (!store.has_key(key_)) store.set_float(key_, kSeededVolume);
    load();
    audioSrc = game_object().get_component<engine::AudioSource>();
}

// Set again at every update, so a volume given to this source elsewhere does not last.
void VolumeSetting::on_update() { audioSrc->set_volume(musicVolume); }

void VolumeSetting::load() { SoundSlider->set_value(world().prefs().get_float(key_)); }

void VolumeSetting::SetVolume(float vol) {
    musicVolume = vol;
    save();
}

// Stores the slider's own value, not musicVolume.
void VolumeSetting::save() { world().prefs().set_float(key_, SoundSlider->value()); }

SoundsAll::SoundsAll() : VolumeSetting(progress::keys::soundvolume) {}
void SoundsAll::describe(engine::TypeBuilder<SoundsAll>& type) { describe_setting(type); }

ButtonSounds::ButtonSounds() : VolumeSetting(progress::keys::musicvolume) {}
void ButtonSounds::describe(engine::TypeBuilder<ButtonSounds>& type) { describe_setting(type); }
