// Worker threads on Windows. The console's Ctrl-C handler runs on a thread of its own, so
// the workers have no signals to leave to the first thread.
#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/arithmetic.h"
#include "platform/threads.h"

int16_t usableCores() {
    DWORD_PTR process = 0, system = 0;
    int cores = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0) {
        for (DWORD_PTR m = process; m != 0; m &= m - 1) ++cores;
    } else {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    return coresWithinLimits(cores);
}

namespace {

std::atomic<void (*)()> startHook{nullptr};

}  // namespace

// Windows may start a thread at 53 bits of precision: prepareArithmetic sets 64.
void prepareWorker() {
    if (void (*hook)() = startHook.load(); hook != nullptr) hook();
    prepareArithmetic();
}

WorkersBorn::WorkersBorn() : before_{} {}
WorkersBorn::~WorkersBorn() = default;

void setWorkerStartHook(void (*hook)()) { startHook = hook; }
