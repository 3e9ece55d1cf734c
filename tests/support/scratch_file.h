// A scratch file for a test's streams: written and read back, gone once it is closed.
// The C runtime's own scratch files are not used: on Windows they are made in the root
// of the current drive, which an ordinary account may not write, under names that test
// programs run side by side in one wine prefix may both take.
#pragma once

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <atomic>
#include <cstdlib>
#include <process.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

inline std::FILE* scratchFile() {
#ifdef _WIN32
    static std::atomic<unsigned> made{0};
    const char* folder = std::getenv("TEMP");
    const std::string name = std::string(folder != nullptr ? folder : ".") + "\\newton-test-" +
                             std::to_string(_getpid()) + "-" + std::to_string(made++) + ".tmp";
    // "D": the C runtime deletes the file when it is closed.
    return std::fopen(name.c_str(), "w+bD");
#else
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/newton-test-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    // Unlinked at once: the open descriptor keeps it until the stream is closed.
    unlink(name.c_str());
    std::FILE* file = fdopen(fd, "w+");
    if (file == nullptr) close(fd);
    return file;
#endif
}
