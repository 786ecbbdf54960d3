/*
 * Turns SIGTERM and SIGINT into one flag: Catch installs the handler, Take reads and clears the
 * flag, and Release restores the saved handlers.
 */
#include "engine/platform/EndSignal.h"

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
void EndSignal::Catch() {}
void EndSignal::Release() {}
bool EndSignal::Take() {
    return false;
}
#else
namespace {

volatile sig_atomic_t received = 0;
bool caught = false;
struct sigaction previousTerm {};
struct sigaction previousInt {};

void OnSignal(int) {
    received = 1;
}

}  // namespace

void EndSignal::Catch() {
    // A second pass would save OnSignal itself as the previous handler, and Release could then no
    // longer bring back the real one.
    if (caught) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
    caught = true;
}

void EndSignal::Release() {
    if (!caught) return;
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    caught = false;
}

bool EndSignal::Take() {
    if (!received) return false;
    received = 0;
    return true;
}
#endif

}  // namespace engine
