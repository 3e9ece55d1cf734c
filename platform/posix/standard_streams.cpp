// The standard descriptors made safe before anything is read or written.
//
// A descriptor that the program was started without is opened on /dev/null, so that the
// first file the program opens cannot take its number and receive what was meant for the
// terminal. It is opened in the one direction the stream never goes (standard input for
// writing, the outputs for reading): every read or write on it fails with EBADF, as on a
// closed descriptor, and the failure is reported as before.
//
// A descriptor left non-blocking by another program (a terminal stopped with Ctrl-S, a pipe
// whose reader is slow) makes write(2) fail with EAGAIN, and stdio then drops what its
// buffer held. Standard output and error are therefore replaced by streams whose writes
// wait in poll(2) until the descriptor takes more, buffered as the C library buffers the
// standard ones: standard error not at all, standard output by lines on a terminal and by
// blocks of the descriptor's own size elsewhere.
#include "platform/posix/standard_streams.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace {

std::FILE* waitingOut = nullptr;
std::FILE* waitingErr = nullptr;

void openIfClosed(int fd, int direction) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
    int opened = open("/dev/null", direction);
    // The lowest free number is fd itself, the lower ones being open already.
    if (opened != fd && opened >= 0) close(opened);
}

// Every byte, or -1 (errno telling why) when none of them could be written; a count
// short of size tells that the rest could not.
ssize_t writeWaiting(void* cookie, const char* bytes, size_t size) {
    const auto fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);  // a signal, or an error, only sends the write round once more
        } else if (n == 0 || errno != EINTR) {
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
    }
    return static_cast<ssize_t>(done);
}

std::FILE* waitingStream(int fd, int buffering) {
    cookie_io_functions_t io{nullptr, writeWaiting, nullptr, nullptr};
    std::FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), "w", io);
    if (stream == nullptr) return nullptr;
    struct stat st {};
    size_t size = fstat(fd, &st) == 0 && st.st_blksize > 0 ? static_cast<size_t>(st.st_blksize) : BUFSIZ;
    std::setvbuf(stream, nullptr, buffering, buffering == _IONBF ? 0 : size);
    return stream;
}

}  // namespace

void prepareStandardStreams() {
    openIfClosed(STDIN_FILENO, O_WRONLY);
    openIfClosed(STDOUT_FILENO, O_RDONLY);
    openIfClosed(STDERR_FILENO, O_RDONLY);
    waitingOut = waitingStream(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1 ? _IOLBF : _IOFBF);
    waitingErr = waitingStream(STDERR_FILENO, _IONBF);
    // The C library lets the standard streams be replaced: every later write to them,
    // ours or the library's, takes the new ones.
    if (waitingOut != nullptr) stdout = waitingOut;
    if (waitingErr != nullptr) stderr = waitingErr;
}

int streamDescriptor(std::FILE* stream) {
    if (stream == waitingOut) return STDOUT_FILENO;
    if (stream == waitingErr) return STDERR_FILENO;
    return fileno(stream);
}
