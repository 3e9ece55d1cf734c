// The real program run with its standard input fed from a file and its two outputs kept
// in files, in whatever state a test leaves the process just before it starts: a stream
// closed, full or left non-blocking, a limit set.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Finish {
    int status = -1;  // the exit status, or -1 if the program did not exit by itself
    std::string out;
    std::string err;
};

// A file of the process's own for a stream, gone from the folder at once.
inline int scratchDescriptor() {
    char name[] = "/tmp/newton-run-XXXXXX";
    int fd = mkstemp(name);
    unlink(name);
    return fd;
}

// Everything in the file fd, which is then closed.
inline std::string readBack(int fd) {
    std::string s;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
}

// Runs the program with args and input; `prepare` runs in the child once the three
// streams are in place, just before the program starts.
inline Finish runPrepared(const std::vector<std::string>& args, const std::string& input,
                          const std::function<void()>& prepare) {
    int in = scratchDescriptor(), out = scratchDescriptor(), err = scratchDescriptor();
    if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {};
    lseek(in, 0, SEEK_SET);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (int fd : {in, out, err}) close(fd);
        prepare();
        std::vector<char*> argv{const_cast<char*>(NEWTON_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NEWTON_BINARY, argv.data());
        _exit(127);
    }
    close(in);
    int raw = 0;
    waitpid(pid, &raw, 0);
    Finish f;
    f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    f.out = readBack(out);
    f.err = readBack(err);
    return f;
}
