// The terminal put back when the program ends through std::terminate: an exception that
// nothing caught, such as std::bad_alloc, must not leave the terminal without echo. The
// handler that was there before still has the last word, and says what was thrown.
#include <cstdlib>
#include <exception>

#include "platform/keyboard.h"

namespace {

std::terminate_handler previous = nullptr;

[[noreturn]] void onTerminate() {
    restoreTerminal();
    if (previous != nullptr) previous();
    std::abort();
}

}  // namespace

void installTerminateHandler() {
    std::terminate_handler old = std::set_terminate(onTerminate);
    // Installed twice, it would otherwise call itself.
    if (old != onTerminate) previous = old;
}
