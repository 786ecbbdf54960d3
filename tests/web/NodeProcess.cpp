// Under node the unit tests name their temporary folders after the process id, and emscripten's
// own getpid answers 42 in every process: tests running side by side would share folders.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <unistd.h>

EM_JS(int, vexlo_node_process_id, (), { return process.pid; });

extern "C" pid_t getpid(void) {
    return vexlo_node_process_id();
}
#endif
