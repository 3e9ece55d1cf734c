#include "platform/memory.h"

#include <cstdlib>

namespace {

// Measured under address-space limits (glibc 2.36, GCC 12): the runtime's reserve fails
// about 250 kB below the limit from which a UTF-8 locale's tables can be mapped, which need
// some 370 kB beside what the program holds when main begins. A block of 512 kB, taken and
// given back, leaves room for both.
constexpr std::size_t kStartRoom = std::size_t{512} * 1024;

}  // namespace

bool roomToStart() {
    // Volatile, so that the block is really taken: it is not used.
    void* volatile block = std::malloc(kStartRoom);
    const bool room = block != nullptr;
    std::free(block);
    return room;
}
