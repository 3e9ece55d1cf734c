// The console on memory streams, for tests that call one procedure of the dialog: the
// words of `input` in, every byte written collected (standard error too, in order).
#pragma once

#include <cstdio>
#include <string>

#include "terminal/console.h"

class MemoryConsole {
public:
    explicit MemoryConsole(const std::string& input) {
        in_ = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), in_);
        std::rewind(in_);
        out_ = std::tmpfile();
        consoleOpen(ConsoleStreams{in_, out_, out_, false, false, false});
    }
    ~MemoryConsole() {
        consoleOpen(ConsoleStreams{stdin, stdout, stderr, false, false, false});
        std::fclose(in_);
        std::fclose(out_);
    }
    MemoryConsole(const MemoryConsole&) = delete;
    MemoryConsole& operator=(const MemoryConsole&) = delete;

    std::string output() {
        std::fflush(out_);
        std::rewind(out_);
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, out_)) > 0) s.append(buf, n);
        return s;
    }

private:
    std::FILE* in_;
    std::FILE* out_;
};
