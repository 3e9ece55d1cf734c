// What a target is on Windows: a device such as NUL or CON, or a pipe, is written into as
// it is; anything else is a file, replaced as the portable half replaces it.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/files.h"

namespace {

int errnoOf(DWORD error) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) return EACCES;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return ENOENT;
    // A device that is not there: CON in a process without a console.
    if (error == ERROR_INVALID_HANDLE) return ENXIO;
    return EIO;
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

// No signal ends a Windows program through a handler of ours: nothing to note.
std::FILE* createNewFile(const char* name, const OldFile&, int& slot) {
    slot = -1;
    int fd = _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) {
        _close(fd);
        _unlink(name);
    }
    return stream;
}

void forgetNewFile(int) {}

// The C library's rename refuses a target that exists.
bool replaceFile(const char* from, const char* to) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0) return true;
    errno = errnoOf(GetLastError());
    return false;
}

// A name of up to 255 UTF-16 units, which the ANSI bytes of a name are never fewer than.
std::size_t longestName(const char*) { return 255; }
