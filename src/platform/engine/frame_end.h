#pragma once

namespace engine {

// When the frame-end listeners are called.
enum class FrameEnd {
    Frame,       // step 7 of every frame that runs
    Checkpoint,  // outside the frames: before a scene change, when asked (World::checkpoint), as the world goes
};

// Work for the end of each frame, the mirror of an EventSource: in the game, the store
// commits the frame's writes. Sound and drawing come after the frame, in the window's loop.
class FrameEndListener {
public:
    virtual ~FrameEndListener() = default;
    virtual void frame_ended(FrameEnd moment) = 0;
};

}  // namespace engine
