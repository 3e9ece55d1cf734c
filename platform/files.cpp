// The portable half of files written whole: the name of the new file beside the target,
// and its end, renamed over the target or removed.
#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace {

constexpr int kTries = 100;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLetters = 6;

// Six letters that another file beside the target is unlikely to end in: a clock's ticks
// mixed with a count of the tries, so that a name already taken is followed by another.
std::string temporaryName(const char* path, uint64_t attempt) {
    uint64_t bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (attempt * 0x9E3779B97F4A7C15ULL);
    std::string name = std::string(path) + ".";
    for (int k = 0; k < kNameLetters; ++k) {
        name += kLetters[bits % (sizeof kLetters - 1)];
        bits = bits / (sizeof kLetters - 1) + attempt * 0x2545F4914F6CDD1DULL;
    }
    return name + ".tmp";
}

}  // namespace

bool beginFile(const char* path, PendingFile& file) {
    static uint64_t attempts = 0;
    file = PendingFile{};
    file.target = path;
    for (int k = 0; k < kTries; ++k) {
        file.temporary = temporaryName(path, ++attempts);
        file.stream = createNewFile(file.temporary.c_str());
        if (file.stream != nullptr) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool finishFile(PendingFile& file) {
    // The error flag is the only trace of a write that failed before the last flush, and
    // errno, as that write or a later one that failed the same way left it, tells why.
    int cause = errno;
    errno = 0;
    bool flushed = std::fflush(file.stream) == 0;
    if (!flushed) cause = errno;
    bool written = flushed && std::ferror(file.stream) == 0;
    errno = 0;
    bool closed = std::fclose(file.stream) == 0;
    if (written && !closed) cause = errno;
    file.stream = nullptr;
    if (written && closed) {
        if (replaceFile(file.temporary.c_str(), file.target.c_str())) return true;
        cause = errno;
    }
    std::remove(file.temporary.c_str());
    errno = cause != 0 ? cause : EIO;
    return false;
}
