// What a target is on a POSIX system, and the new files that the ending signals remove.
#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/handler_state.h"
#include "platform/posix/signal_safe.h"
#include "platform/posix/signals.h"

namespace {

// As many links as the system itself follows in one name before ELOOP.
constexpr int kMostLinks = 40;

// The new files being written, for the handlers of the ending signals. A slot is claimed,
// its name stored, then published; the handler reads only a published name.
constexpr int kNewFiles = 4;
struct NewFileName {
    std::atomic<bool> claimed{false};
    std::atomic<bool> published{false};
    HandlerBytes<PATH_MAX> name;
};
NewFileName newFiles[kNewFiles];
static_assert(std::atomic<bool>::is_always_lock_free);

int noteNewFile(const char* name) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    if (length >= PATH_MAX) return -1;
    for (int slot = 0; slot < kNewFiles; ++slot) {
        bool free = false;
        if (!newFiles[slot].claimed.compare_exchange_strong(free, true)) continue;
        newFiles[slot].name.store(name, length + 1);
        newFiles[slot].published.store(true, std::memory_order_release);
        return slot;
    }
    return -1;
}

// Whether fd is open for writing on the file st (a standard stream that the program was
// started without is open on /dev/null for reading only, and is no way to /dev/null).
bool writesTo(int fd, const struct stat& st) {
    struct stat other {};
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY && fstat(fd, &other) == 0 && other.st_dev == st.st_dev &&
           other.st_ino == st.st_ino;
}

// The name that path leads to once its symbolic links are followed, one by one as the
// system follows them, so that the file it names can be replaced under that name. A name
// that leads to nothing is where a new file is made: true for it too.
bool followLinks(const char* path, std::string& name) {
    name = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat st {};
        if (lstat(name.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        char text[PATH_MAX];
        const ssize_t n = readlink(name.c_str(), text, sizeof text);
        if (n < 0) return false;
        if (n == 0 || static_cast<std::size_t>(n) == sizeof text) {
            errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const std::string to(text, static_cast<std::size_t>(n));
        const std::size_t slash = name.rfind('/');
        name = to[0] == '/' || slash == std::string::npos ? to : name.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    return false;
}

// A file that another user owns, in a folder with the sticky bit (/tmp) that the process
// does not own either: the system lets the process write the file but not rename over it.
bool stickyFolderKeepsIt(const std::string& name, const struct stat& st) {
    const uid_t me = geteuid();
    if (me == 0 || st.st_uid == me) return false;
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    struct stat dir {};
    return stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0 && dir.st_uid != me;
}

// The owner and the group where the process may give them (root; or a group it belongs
// to), then the permissions, which a change of owner may have narrowed: beyond the umask,
// as the old file had them. Either may be refused, and the new file is then the process's.
void keepOldFile(int fd, const OldFile& old) {
    const auto owner = static_cast<uid_t>(old.owner);
    const auto group = static_cast<gid_t>(old.group);
    if (fchown(fd, owner, group) != 0 && fchown(fd, static_cast<uid_t>(-1), group) != 0) {}
    if (fchmod(fd, static_cast<mode_t>(old.permissions)) != 0) {}
}

}  // namespace

bool examineTarget(const char* path, PendingFile& file) {
    struct stat st {};
    if (stat(path, &st) != 0) {
        // A new name, or a link that leads to none yet.
        if (errno != ENOENT) return false;
        return followLinks(path, file.target);
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // The program's own output is written through its stream, after what the stream holds
    // already: /dev/stdout, or the file that standard output was sent to.
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (writesTo(fd, st)) {
            file.how = Writing::streaming;
            file.standardStream = fd;
            return true;
        }
    if (!S_ISREG(st.st_mode)) {
        file.how = Writing::streaming;
        return true;
    }
    std::string name;
    struct stat there {};
    // A name whose links lead elsewhere than the file itself (those of /proc/self/fd to a
    // removed file), or a file with other names, is written in place.
    const bool followed = followLinks(path, name) && lstat(name.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
                          there.st_ino == st.st_ino;
    if (!followed || st.st_nlink > 1 || stickyFolderKeepsIt(name, st)) {
        file.how = Writing::overwriting;
        return true;
    }
    file.target = name;
    file.old = OldFile{true, static_cast<uint32_t>(st.st_mode & 0777), st.st_uid, st.st_gid};
    return true;
}

std::FILE* openTarget(PendingFile& file) {
    if (file.standardStream >= 0) {
        std::FILE* stream = file.standardStream == STDOUT_FILENO ? stdout : stderr;
        // What the stream holds goes out before the picture, and so does a failure of it.
        return std::fflush(stream) == 0 ? stream : nullptr;
    }
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (file.how == Writing::overwriting ? O_TRUNC : 0);
    const int fd = open(file.target.c_str(), flags);
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) close(fd);
    return stream;
}

// The permissions are never wider than the old file's while the new one is written.
std::FILE* createNewFile(const char* name, const OldFile& old, int& slot) {
    slot = -1;
    const mode_t permissions = old.exists ? static_cast<mode_t>(old.permissions) : 0666;
    sigset_t held = terminalSignals(), before;
    pthread_sigmask(SIG_BLOCK, &held, &before);
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, permissions);
    if (fd >= 0) slot = noteNewFile(name);
    const int cause = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) {
        errno = cause;
        return nullptr;
    }
    if (old.exists) keepOldFile(fd, old);
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        unlink(name);
        forgetNewFile(slot);
        slot = -1;
    }
    return stream;
}

void forgetNewFile(int slot) {
    if (slot < 0 || slot >= kNewFiles) return;
    newFiles[slot].published.store(false);
    newFiles[slot].claimed.store(false);
}

void removeNewFiles() {
    for (NewFileName& file : newFiles) {
        if (!file.published.load(std::memory_order_acquire)) continue;
        char name[PATH_MAX];
        file.name.load(name, sizeof name);
        name[PATH_MAX - 1] = '\0';
        unlink(name);
    }
}

// One step, which no reader sees half done: the old file or the new one.
bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

std::size_t longestName(const char* folder) {
    const long longest = pathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}
