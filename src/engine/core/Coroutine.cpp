/*
 * Notes in the promise what a routine waits for and suspends it, and resumes it on request.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // Measured on the scaled clock: a 0.5 second wait begun at 2.0 ends at 2.5.
    wakeTime = Time::timeAsDouble + w.seconds;
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = Wait::EndOfFrame;
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    suspendFrame = Time::frameCount;
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    until = std::move(w.condition);
    return {};
}

void Coroutine::Resume() {
    if (done()) return;
    // Cleared first, so a routine that finishes does not keep its previous wait.
    h_.promise().wait = Wait::None;
    h_.resume();
    if (auto e = h_.promise().error) {
        h_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

}  // namespace engine
