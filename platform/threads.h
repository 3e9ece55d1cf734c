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
