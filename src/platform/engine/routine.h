#pragma once
// Resumable routines: C++20 coroutines that the world resumes once per frame
// (step 5) while their component lives and its object stays active.
//
//   engine::Routine Loading(std::string level) {
//       co_await engine::wait_seconds(1.5f);   // game time: a time scale of 0 holds it
//       co_await engine::next_frame();
//   }
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, GameTime };

        const double* game_clock = nullptr;  // set by the world when the routine starts
        Wait wait = Wait::None;
        double resume_at = 0.0;
        std::exception_ptr fault;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Binds the routine to the world's game clock; done once before the first step.
    void bind(const double* game_clock) { handle_.promise().game_clock = game_clock; }
    // Resumes when its wait is over. Returns false once it has ended; a fault
    // thrown inside the step is rethrown here.
    bool step();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = Routine::promise_type::Wait::GameTime;
        promise.resume_at = *promise.game_clock + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = Routine::promise_type::Wait::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Waits for this much game time.
inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
// Waits until the next frame's routine step.
inline NextFrame next_frame() { return {}; }

}  // namespace engine
