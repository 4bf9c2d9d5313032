/*
 * Bridges a std::function to the kit's plain callback through a file-level pointer, put back after
 * the tick so that nested calls work.
 */
#include "common/kit_tick.h"

namespace {

const std::function<void()>* running = nullptr;

void RunCurrent() {
    if (running != nullptr && *running) (*running)();
}

}  // namespace

bool RunKitTickWith(const std::function<void()>& run) {
    const std::function<void()>* outer = running;
    running = &run;
    GameCallbacks callbacks;
    callbacks.run = RunCurrent;
    const bool going = RunKitTick(callbacks);
    running = outer;
    return going;
}
