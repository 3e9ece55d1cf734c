/*
 * Counts the cores open to this process and sets up the calling thread's own arithmetic and signal
 * mask.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>

#include <csignal>
#include <thread>

#include "platform/arithmetic.h"
#include "platform/posix/signals.h"

int16_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Where the affinity call fails, hardware_concurrency may give 0, which coresWithinLimits
    // turns into 1.
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                            : static_cast<int>(std::thread::hardware_concurrency());
    return coresWithinLimits(cores);
}

void prepareWorker() {
    prepareArithmetic();
    sigset_t handled = workerSignals();
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
}
