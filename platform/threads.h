// What a thread that the program starts to compute for it needs from the platform.
#pragma once

#include <cstdint>

// The number of cores this process may run on (its affinity, not the machine's count),
// at least 1 and at most kMostCores.
constexpr int16_t kMostCores = 1024;
int16_t usableCores();

// A count of cores as the system gives it, brought within 1 and kMostCores.
constexpr int16_t coresWithinLimits(int cores) {
    if (cores < 1) return 1;
    return static_cast<int16_t>(cores < kMostCores ? cores : kMostCores);
}

// Called first thing in a thread the program starts: the arithmetic as prepareArithmetic
// sets it, and the signals that installSignalHandlers handles left to the program's first
// thread, the one that may be in a key wait. Such a thread never uses the console.
void prepareWorker();

// Held by a thread while it starts workers: the signals that prepareWorker leaves to the
// first thread are blocked in it, so that a new thread, which takes its creator's signal
// mask, has them blocked from its first instruction on and no signal lands on it before
// prepareWorker. The mask is put back as it was when the holder ends.
class WorkersBorn {
public:
    WorkersBorn();
    ~WorkersBorn();
    WorkersBorn(const WorkersBorn&) = delete;
    WorkersBorn& operator=(const WorkersBorn&) = delete;

private:
    // The creator's own mask, kept in place of the platform's type.
    alignas(8) unsigned char before_[128];
};

// For the tests: called by prepareWorker first of all, before it changes anything in the
// thread; nullptr, the start, calls nothing.
void setWorkerStartHook(void (*hook)());
