// What a target is on Windows: a device such as NUL or CON, or a pipe, is written into as
// it is; anything else is a file, replaced as the portable half replaces it. The new files
// being written are noted for the handler of Ctrl-C and of the closing of the window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/windows/new_files.h"

namespace {

// As the C runtime maps the errors that making and opening a file meet; the rest are EIO.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE: return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    // A device that is not there: CON in a process without a console.
    case ERROR_INVALID_HANDLE: return ENXIO;
    default: return EIO;
    }
}

// The new files being written, for the handler of Ctrl-C, which runs on a thread of its own
// while the program goes on. One lock over the names and the making of the files: the
// handler never reads a name half written, and once it has removed the files it keeps the
// lock, so that no new file is made before the process ends.
constexpr int kNewFiles = 4;
SRWLOCK newFilesLock = SRWLOCK_INIT;
char newFiles[kNewFiles][MAX_PATH];
bool noted[kNewFiles];

// Under the lock.
int noteNewFile(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length >= MAX_PATH) return -1;
    for (int slot = 0; slot < kNewFiles; ++slot) {
        if (noted[slot]) continue;
        std::memcpy(newFiles[slot], name, length + 1);
        noted[slot] = true;
        return slot;
    }
    return -1;
}

// Whether the system takes the name for one of its devices (NUL, CON, COM1, with a folder or
// an extension on the versions that ignore them): its full name is then \\.\NAME.
bool deviceName(const char* path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    return n >= 4 && n < sizeof full && full[0] == '\\' && full[1] == '\\' && full[2] == '.' && full[3] == '\\';
}

// The target opened as it is, for writing; INVALID_HANDLE_VALUE when it cannot be.
HANDLE openExisting(const char* name, DWORD disposition) {
    return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The attributes of a device name are of no help (NUL has some on one version of Windows
// and none on another): its full name tells, and what the system opens for any other name.
bool examineTarget(const char* path, PendingFile& file) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return false;
    }
    if (deviceName(path)) {
        file.how = Writing::streaming;
        return true;
    }
    const HANDLE there = openExisting(path, OPEN_EXISTING);
    if (there != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(there);
        CloseHandle(there);
        if (type != FILE_TYPE_DISK) {
            file.how = Writing::streaming;
            return true;
        }
    }
    file.old.exists = attributes != INVALID_FILE_ATTRIBUTES;
    return true;
}

std::FILE* openTarget(PendingFile& file) {
    const HANDLE handle =
        openExisting(file.target.c_str(), file.how == Writing::overwriting ? TRUNCATE_EXISTING : OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoOf(GetLastError());
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) _close(fd);
    return stream;
}

// Shared for deleting as well as for reading and writing: the handler of Ctrl-C removes the
// file while the program still holds it open, and the system takes it away once the process
// has ended and the file is closed.
std::FILE* createNewFile(const char* name, const OldFile&, int& slot) {
    slot = -1;
    AcquireSRWLockExclusive(&newFilesLock);
    const HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) slot = noteNewFile(name);
    ReleaseSRWLockExclusive(&newFilesLock);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoOf(error);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* stream = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (stream == nullptr) {
        const int cause = errno;
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(handle);
        }
        DeleteFileA(name);
        forgetNewFile(slot);
        slot = -1;
        errno = cause;
    }
    return stream;
}

void forgetNewFile(int slot) {
    if (slot < 0 || slot >= kNewFiles) return;
    AcquireSRWLockExclusive(&newFilesLock);
    noted[slot] = false;
    ReleaseSRWLockExclusive(&newFilesLock);
}

void removeNewFiles() {
    AcquireSRWLockExclusive(&newFilesLock);
    for (int slot = 0; slot < kNewFiles; ++slot)
        if (noted[slot]) DeleteFileA(newFiles[slot]);
}

// The C library's rename refuses a target that exists.
bool replaceFile(const char* from, const char* to) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0) return true;
    errno = errnoOf(GetLastError());
    return false;
}

// A name of up to 255 UTF-16 units, which the ANSI bytes of a name are never fewer than.
std::size_t longestName(const char*) { return 255; }
