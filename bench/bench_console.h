// The console of a benchmark: /dev/null streams, not a terminal, so that a message costs
// little and no key wait ever blocks.
#pragma once

#include <cstdio>

#include "platform/console.h"

inline void openQuietConsole() {
    static std::FILE* in = std::fopen("/dev/null", "r");
    static std::FILE* out = std::fopen("/dev/null", "w");
    consoleOpen(ConsoleStreams{in, out, out, false, false, false});
}
