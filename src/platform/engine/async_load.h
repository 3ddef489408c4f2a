#pragma once
#include <string>

namespace engine {

// Progress of an asynchronous scene load, polled by routines once per frame.
// Progress runs 0 to kLoadedProgress while loading; activation then takes it to 1 and done.
class AsyncLoad {
public:
    static constexpr float kLoadedProgress = 0.9f;  // the scene's data is in, waiting for activation

    explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}

    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool allow_scene_activation = true;

private:
    friend class World;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
