// The real program as a child process, its standard streams in files: for the tests that
// set up what it starts with (descriptors, limits, a user of its own) and look at what it
// leaves on disk.
#pragma once

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Finish {
    int status = -1;  // the exit status, or -1 if the program did not exit by itself
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

inline int scratchDescriptor() {
    char name[] = "/tmp/newton-streams-XXXXXX";
    int fd = mkstemp(name);
    unlink(name);
    return fd;
}

inline std::string readBack(int fd) {
    std::string s;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
}

inline std::string fileText(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    return fd < 0 ? "<no file>" : readBack(fd);
}

// The names in a folder, . and .. left out, in order.
inline std::vector<std::string> folder(const std::string& path) {
    std::vector<std::string> names;
    DIR* d = opendir(path.c_str());
    if (d == nullptr) return names;
    while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of its own for the files of one test, removed with everything in it.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/newton-folder-XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the program with args, input on its standard input and its outputs in files;
// `prepare` runs in the child just before the program starts. program is the build's own
// unless a copy is named.
inline Finish run(const std::vector<std::string>& args, const std::string& input,
                  const std::function<void()>& prepare, const char* program = NEWTON_BINARY) {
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
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(in);
    int raw = 0;
    waitpid(pid, &raw, 0);
    Finish f;
    f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    f.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    f.out = readBack(out);
    f.err = readBack(err);
    return f;
}

// A whole picture, with nothing else in it.
inline bool wholePicture(const std::string& svg) {
    const std::string end = "</svg>\n";
    return svg.rfind("<?xml", 0) == 0 && svg.size() > end.size() &&
           svg.compare(svg.size() - end.size(), end.size(), end) == 0 && svg.find("newton:") == std::string::npos &&
           svg.find("error") == std::string::npos;
}
