/*
 * Plays the world's audio sources through SDL_mixer with clips computed from formulas, not loaded
 * from files. Each update compares the sources with the channels playing for them, then starts,
 * stops and sets the volume of channels to match. Clips are rendered on first use and kept until
 * the end. The engine's clip is silence that an effect on the audio thread overwrites, at a pitch
 * update passes through one atomic per channel. When audio can't be opened, the other calls that
 * drive playback do nothing.
 */
#include "app/window/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "app/window/alsa_messages.h"
#include "platform/engine/audio.h"
#include "platform/engine/component_lookup.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace window {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;
constexpr std::string_view kEngineClip = "engine";

// The index fills the upper half and the generation the lower, so handles that share an index but
// not a generation get separate playback state.
std::uint64_t key_of(const engine::Handle& h) { return (std::uint64_t{h.index} << 32) | h.generation; }

using Wave = std::function<double(double t)>;  // -1..1 at t seconds

// Gives interleaved stereo with the same value left and right: 0.5 s makes 22050 frames, so 44100
// samples. The clamp keeps the conversion to 16 bits in range even when a wave's parts add up past
// 1.
std::vector<std::int16_t> render(double seconds, const Wave& wave) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = std::clamp(wave(static_cast<double>(i) / kRate), -1.0, 1.0);
        samples[i * 2] = samples[i * 2 + 1] = static_cast<std::int16_t>(v * 30000.0);
    }
    return samples;
}

// Twelve semitones double the pitch: 0 gives 440 Hz, 12 gives 880 Hz.
double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// A soft arpeggio over four chords, two seconds each, that loops without a seam.
double menu_theme(double t) {
    static const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-5, -1, 2}};
    // At t = 5.3, bar is 2, in_bar 1.3, step 5 and in_note 0.05, so the note is chords[2][2] = 0,
    // or 440 Hz. Steps 6 and 7 repeat the chord's first two notes an octave up.
    const int bar = static_cast<int>(t / 2.0) % 4;
    const double in_bar = std::fmod(t, 2.0);
    const int step = static_cast<int>(in_bar / 0.25);
    const double in_note = std::fmod(in_bar, 0.25);
    const double f = note(chords[bar][step % 3] + (step >= 6 ? 12 : 0));
    // The rise over the first 5 ms keeps each note from starting with a click.
    const double envelope = std::exp(-in_note * 9.0) * std::min(1.0, in_note * 200.0);
    const double bass = 0.25 * std::sin(kTau * note(chords[bar][0] - 12) * t);
    return 0.35 * envelope * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t)) + bass * 0.6;
}

double click(double t) { return std::exp(-t * 90.0) * std::sin(kTau * 1400.0 * t); }

// A check-point passed: two bright notes, rising a fifth.
double checkpoint_chime(double t) {
    constexpr double kSecond = 0.12;
    const double f = t < kSecond ? note(7) : note(14);
    // Time restarts for the second note, so it gets its own attack and decay.
    const double in_note = t < kSecond ? t : t - kSecond;
    return 0.45 * std::exp(-in_note * 7.0) * std::min(1.0, in_note * 300.0) *
           (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
}

// A pickup taken: a quick upward sweep.
double pickup(double t) { return 0.4 * std::exp(-t * 6.0) * std::sin(kTau * (500.0 + 2500.0 * t) * t); }

// Traffic hit: a low thud that drops in pitch.
double thump(double t) { return 0.9 * std::exp(-t * 14.0) * std::sin(kTau * (40.0 + 70.0 * std::exp(-t * 4.0)) * t); }

// Any other clip: a short chime of its own pitch, so every sound is heard and told apart.
Wave chime_for(const std::string& name) {
    // Between 330 and 929 Hz; the same name gives the same pitch throughout a run.
    const double f = 330.0 + static_cast<double>(std::hash<std::string>{}(name) % 600);
    return [f](double t) {
        return 0.5 * std::exp(-t * 8.0) * (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * 1.5 * f * t));
    };
}

// The engine note of a vehicle: idle at 45 Hz, rising with speed.
float engine_hz(const vehiclekit::VehicleController& vehicle) {
    // Reversing sounds like driving forward, and a vehicle without a top speed stays at idle
    // instead of dividing by zero.
    const float share = vehicle.top_speed_kmh > 0.0f ? std::abs(vehicle.speed_kmh()) / vehicle.top_speed_kmh : 0.0f;
    // Half the top speed gives 105 Hz; the cap at 1.2 holds the note to 189 Hz.
    return 45.0f + 120.0f * std::min(share, 1.2f);
}

}  // namespace

// Failure doesn't throw: the reason goes into `problem_` and `open_` is set only once everything
// has worked.
Sound::Sound() {
    for (auto& hz : engine_hz_) hz.store(0.0f);
    engine_phase_.fill(0.0);
    silence_alsa_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    // Signed 16-bit stereo is what render and engine_effect write; the raw clips are handed over
    // without conversion, so these must change together.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        problem_ = std::string("no sound: ") + Mix_GetError();
        // Undone here because the destructor returns early when `open_` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

Sound::~Sound() {
    if (!open_) return;
    // Halting comes first so that the mixer no longer reads the samples or calls engine_effect
    // with this object. The samples themselves go later, with `clips_`.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound::Clip& Sound::clip(const std::string& name) {
    auto [it, made] = clips_.try_emplace(name);
    Clip& c = it->second;
    if (!made) return c;
    if (name == "menu_theme")
        c.samples = render(8.0, menu_theme);
    else if (name == "button_click")
        c.samples = render(0.08, click);
    else if (name == "checkpoint_chime")
        c.samples = render(0.7, checkpoint_chime);
    else if (name == "pickup")
        c.samples = render(0.4, pickup);
    else if (name == "thump")
        c.samples = render(0.4, thump);
    else if (name == kEngineClip)
        c.samples = render(0.5, [](double) { return 0.0; });  // the engine effect writes the note
    else
        c.samples = render(0.6, chime_for(name));
    // The chunk points into `samples` without copying, so that vector must not be resized or freed
    // while the chunk is in use.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t)));
    return c;
}

// Called by SDL_mixer on its audio thread for each buffer of an engine channel; `length` is in
// bytes, so 4096 means 1024 frames.
void Sound::engine_effect(int channel, void* stream, int length, void* self) {
    auto& sound = *static_cast<Sound*>(self);
    if (channel < 0 || channel >= kChannels) return;
    // Relaxed order is enough, as the number stands alone and no other data is published with it.
    const double hz = sound.engine_hz_[static_cast<std::size_t>(channel)].load(std::memory_order_relaxed);
    // Kept from one buffer to the next so that the wave carries on where it stopped; starting
    // again at 0 would click at each buffer's edge.
    double& phase = sound.engine_phase_[static_cast<std::size_t>(channel)];
    auto* out = static_cast<std::int16_t*>(stream);
    const int frames = length / static_cast<int>(2 * sizeof(std::int16_t));
    for (int i = 0; i < frames; ++i) {
        phase = std::fmod(phase + hz / kRate, 1.0);
        // A rough, buzzing note: a saw with its fourth harmonic, softened.
        const double saw = 2.0 * phase - 1.0;
        // The weights add up to 0.7, so samples stay within 14000 either way and need no clamp.
        const double v = 0.35 * saw + 0.2 * std::sin(kTau * 4.0 * phase) + 0.15 * std::sin(kTau * 0.5 * phase);
        out[i * 2] = out[i * 2 + 1] = static_cast<std::int16_t>(v * 20000.0);
    }
}

void Sound::update(engine::World& world) {
    if (!open_) return;
    bool listening = false;
    std::map<std::uint64_t, float> engine_of;  // engine sources by handle -> their note
    // A walk of its own, since a vehicle may come after its engine source and the listener after
    // any source.
    world.walk_objects([&](engine::GameObject& object) {
        if (const auto* l = object.get_component<engine::AudioListener>(); l && l->is_active_and_enabled())
            listening = true;
        if (const auto* v = object.get_component<vehiclekit::VehicleController>())
            if (const engine::AudioSource* note = v->engine_sound.get())
                engine_of[key_of(note->handle())] = engine_hz(*v);
        return true;
    });
    for (auto& [key, p] : playing_) p.seen = false;
    world.walk_objects([&](engine::GameObject& object) {
        for (const auto& component : object.components()) {
            const auto* source = engine::as<engine::AudioSource>(component.get());
            if (!source || !source->alive()) continue;
            Playing& p = playing_[key_of(source->handle())];
            p.seen = true;
            // The channel may have run out or been handed to another clip since the last update;
            // forgetting it keeps the code below from halting or retuning someone else's sound.
            if (p.channel >= 0 && (!Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != p.chunk)) p.channel = -1;
            const bool wants = source->playing() && object.active_in_hierarchy();
            const bool restarted = source->play_count() != p.plays;
            // A new play count starts the clip again even while it sounds. A loop without a
            // channel is retried each update, but a one-shot that has ended waits for the next
            // play.
            if (wants && (restarted || (p.channel < 0 && source->loop))) {
                if (p.channel >= 0) Mix_HaltChannel(p.channel);
                Clip& c = clip(source->clip);
                // Takes a free channel, or gives -1 when there is none; -1 as the last argument
                // loops without end, 0 plays once.
                p.channel = Mix_PlayChannel(-1, c.chunk, source->loop ? -1 : 0);
                p.chunk = c.chunk;
                // Registered at every start because SDL_mixer drops a channel's effects when it
                // stops.
                if (p.channel >= 0 && source->clip == kEngineClip)
                    Mix_RegisterEffect(p.channel, &Sound::engine_effect, nullptr, this);
            }
            p.plays = source->play_count();
            if (!wants && p.channel >= 0) {
                Mix_HaltChannel(p.channel);
                p.channel = -1;
            }
            if (p.channel < 0) continue;
            // Without a listener sources are silent but keep playing, so they are heard from their
            // current place when one returns.
            const float volume = listening && !source->mute ? source->volume() : 0.0f;
            Mix_Volume(p.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
            const auto found = engine_of.find(key_of(source->handle()));
            // Harmless for other clips, since only engine_effect reads it; an engine source that
            // no vehicle names hums at 55 Hz.
            engine_hz_[static_cast<std::size_t>(p.channel)].store(found != engine_of.end() ? found->second : 55.0f);
        }
        return true;
    });
    // Sources not met in this walk are gone, and their entry holds the last record of the channel,
    // so it is halted before the entry is erased.
    std::erase_if(playing_, [](const auto& entry) {
        if (entry.second.seen) return false;
        if (entry.second.channel >= 0) Mix_HaltChannel(entry.second.channel);
        return true;
    });
}

void Sound::pause() {
    // Paused channels still count as playing to Mix_Playing, so an update in between doesn't
    // restart them.
    if (open_) Mix_Pause(-1);
}

void Sound::resume() {
    if (open_) Mix_Resume(-1);
}

}  // namespace window
