#include "platform/files.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// 0666, which the umask narrows as it narrows any new file's.
std::FILE* createNewFile(const char* name) {
    int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        unlink(name);
    }
    return stream;
}

// One step, which no reader sees half done: the old file or the new one.
bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }
