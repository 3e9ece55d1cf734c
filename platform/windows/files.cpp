/*
 * Creates files that must not exist yet and renames files over existing ones.
 */
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/files.h"

std::FILE* createNewFile(const char* name) {
    // _O_EXCL fails on an existing name, so the _unlink below can only remove the empty file made
    // here.
    int fd = _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) {
        _close(fd);
        _unlink(name);
    }
    return stream;
}

// The C library's rename refuses a target that exists.
bool replaceFile(const char* from, const char* to) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0) return true;
    DWORD error = GetLastError();
    // MoveFileExA leaves its error in GetLastError, not errno: a sharing violation becomes EACCES,
    // an unlisted error EIO.
    errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
            : error == ERROR_PATH_NOT_FOUND                                  ? ENOENT
                                                                             : EIO;
    return false;
}
