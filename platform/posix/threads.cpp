/*
 * Counts the cores open to the process and keeps the handled signals off workers, blocked first in
 * the creating thread and again in each prepared worker.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/arithmetic.h"
#include "platform/posix/signals.h"

namespace {

std::atomic<void (*)()> startHook{nullptr};

// The header's before_ is 128 bytes aligned to 8; a larger mask would overrun it in the
// constructor's memcpy.
static_assert(sizeof(sigset_t) <= 128 && alignof(sigset_t) <= 8);

}  // namespace

int16_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The fallback may give 0 when the count is unknown, which coresWithinLimits raises to 1.
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                            : static_cast<int>(std::thread::hardware_concurrency());
    return coresWithinLimits(cores);
}

void prepareWorker() {
    if (void (*hook)() = startHook.load(); hook != nullptr) hook();
    prepareArithmetic();
    sigset_t handled = workerSignals();
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
}

WorkersBorn::WorkersBorn() {
    sigset_t handled = workerSignals(), before;
    pthread_sigmask(SIG_BLOCK, &handled, &before);
    std::memcpy(before_, &before, sizeof before);
}

WorkersBorn::~WorkersBorn() {
    sigset_t before;
    std::memcpy(&before, before_, sizeof before);
    // Setting the whole mask, not unblocking, keeps blocked whatever the creator had blocked
    // before.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void setWorkerStartHook(void (*hook)()) { startHook = hook; }
