#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>

#include <csignal>
#include <thread>

#include "platform/arithmetic.h"

int16_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                            : static_cast<int>(std::thread::hardware_concurrency());
    if (cores < 1) return 1;
    return static_cast<int16_t>(cores < kMostCores ? cores : kMostCores);
}

void prepareWorker() {
    prepareArithmetic();
    sigset_t handled;
    sigemptyset(&handled);
    // SIGWINCH too: its handler writes a flag that only the first thread reads.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH}) sigaddset(&handled, sig);
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
}
