// The portable half of the files written where the user points: the name of the new file
// beside a target that is replaced, the choice of writing in place where the folder takes
// no new file, and the end, renamed over the target or removed.
#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace {

constexpr int kTries = 100;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLetters = 6;
constexpr char kEnd[] = ".tmp";
// What the new file's name adds to the target's: a dot, the letters and the end.
constexpr std::size_t kAdded = 1 + kNameLetters + sizeof kEnd - 1;
#ifdef _WIN32
constexpr char kSeparators[] = "/\\:";
#else
constexpr char kSeparators[] = "/";
#endif

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The target's name, cut where it would make the new file's name longer than the folder
// allows (never inside a UTF-8 character), the dot and six letters that another file beside
// the target is unlikely to end in: a clock's ticks mixed with a count of the tries, so that
// a name already taken is followed by another.
std::string temporaryName(const std::string& target, std::size_t longest, uint64_t attempt) {
    const std::size_t slash = target.find_last_of(kSeparators);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t length = target.size() - start;
    std::size_t kept = longest > kAdded && longest - kAdded < length ? longest - kAdded : length;
    while (kept > 0 && kept < length && (static_cast<unsigned char>(target[start + kept]) & 0xC0) == 0x80) --kept;
    uint64_t bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (attempt * 0x9E3779B97F4A7C15ULL);
    std::string name = target.substr(0, start + kept) + ".";
    for (int k = 0; k < kNameLetters; ++k) {
        name += kLetters[bits % (sizeof kLetters - 1)];
        bits = bits / (sizeof kLetters - 1) + attempt * 0x2545F4914F6CDD1DULL;
    }
    return name + kEnd;
}

bool createBeside(PendingFile& file) {
    static uint64_t attempts = 0;
    const std::size_t longest = longestName(folderOf(file.target).c_str());
    for (int k = 0; k < kTries; ++k) {
        file.temporary = temporaryName(file.target, longest, ++attempts);
        file.stream = createNewFile(file.temporary.c_str(), file.old, file.pendingSlot);
        if (file.stream != nullptr) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// A name that leads nowhere is the target's fault; anything else that keeps the new file
// from being made is the folder's.
bool faultOfTheName(int cause) {
    return cause == ENOENT || cause == ENOTDIR || cause == ENAMETOOLONG || cause == ELOOP;
}

// The folder refuses new files; a file there that the user may write is written in place.
bool folderRefuses(int cause) { return cause == EACCES || cause == EPERM || cause == EROFS; }

bool refuse(PendingFile& file, Refusal what, int cause) {
    file.refused = what;
    errno = cause;
    return false;
}

}  // namespace

bool beginFile(const char* path, PendingFile& file) {
    file = PendingFile{};
    file.target = path;
    if (!examineTarget(path, file)) return refuse(file, Refusal::target, errno);
    if (file.how == Writing::replacing) {
        if (createBeside(file)) return true;
        const int cause = errno;
        if (!file.old.exists || !folderRefuses(cause))
            return refuse(file, faultOfTheName(cause) ? Refusal::target : Refusal::temporary, cause);
        file.how = Writing::overwriting;
    }
    file.stream = openTarget(file);
    if (file.stream == nullptr) return refuse(file, Refusal::target, errno);
    return true;
}

bool finishFile(PendingFile& file) {
    // The error flag is the only trace of a write that failed before the last flush, and
    // errno, as that write or a later one that failed the same way left it, tells why.
    int cause = errno;
    errno = 0;
    const bool flushed = std::fflush(file.stream) == 0;
    if (!flushed) cause = errno;
    const bool written = flushed && std::ferror(file.stream) == 0;
    // The program's own standard stream stays open for what the program writes after.
    bool closed = true;
    if (file.standardStream < 0) {
        errno = 0;
        closed = std::fclose(file.stream) == 0;
        if (written && !closed) cause = errno;
    }
    file.stream = nullptr;
    bool done = written && closed;
    if (file.how == Writing::replacing) {
        if (done) {
            done = replaceFile(file.temporary.c_str(), file.target.c_str());
            if (!done) cause = errno;
        }
        if (!done) std::remove(file.temporary.c_str());
        // Renamed or removed, the name is free: a signal before this line finds nothing.
        forgetNewFile(file.pendingSlot);
        file.pendingSlot = -1;
    }
    if (done) return true;
    file.contentLost = file.how == Writing::overwriting;
    return refuse(file, Refusal::target, cause != 0 ? cause : EIO);
}
