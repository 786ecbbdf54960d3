#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Awaitables of a routine.
struct WaitForSeconds {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A routine: a C++20 coroutine started with Behaviour::StartCoroutine. Inside it,
// `co_await WaitForSeconds{0.5f}`, `co_await WaitForEndOfFrame{}`, `co_await NextFrame{}` and
// `co_await WaitUntil{pred}` suspend it until the frame loop resumes it.
class Coroutine {
  public:
    enum class Wait { None, NextFrame, Seconds, EndOfFrame, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeTime = 0.0;
        int suspendFrame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    promise_type& promise() const { return h_.promise(); }
    // Runs until the next wait or the end; rethrows what the routine threw.
    void Resume();

  private:
    Handle h_;
};

}  // namespace engine
