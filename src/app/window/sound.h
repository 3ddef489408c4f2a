#pragma once
// The game's sound through SDL2_mixer: every playing AudioSource is heard at its
// volume while an AudioListener is on. The clips are synthesised at start-up, so
// the game ships no sound files; an engine note follows its vehicle's speed.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {
class World;
}

namespace window {

class Sound {
public:
    // Without an audio device the game plays on silently; `problem` then says why.
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool available() const { return open_; }
    const std::string& problem() const { return problem_; }

    // Follows the sources after a frame: starts, stops, volumes and engine pitch.
    void update(engine::World& world);
    // Losing focus pauses every channel; regaining it resumes them.
    void pause();
    void resume();

    static constexpr int kChannels = 16;

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // stereo, interleaved
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;  // what the channel was given: a channel is reused once it is done
        std::int32_t plays = 0;      // the source's play count when it was last started
        bool seen = false;
    };
    Clip& clip(const std::string& name);
    static void engine_effect(int channel, void* stream, int length, void* voice);

    bool open_ = false;
    std::string problem_;
    std::map<std::string, Clip> clips_;
    std::map<std::uint64_t, Playing> playing_;               // by source handle
    std::array<std::atomic<float>, kChannels> engine_hz_{};  // 0: the channel plays a plain clip
    std::array<double, kChannels> engine_phase_{};           // the audio thread's own
};

}  // namespace window
