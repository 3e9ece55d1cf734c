// The console on memory streams for the length of a test: no terminal, so key waits take
// nothing, and everything written (standard error apart, or merged) is kept.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

#include "terminal/console.h"

class ConsoleCapture {
public:
    explicit ConsoleCapture(bool merge = false) {
        in_ = std::tmpfile();
        out_ = std::tmpfile();
        err_ = merge ? out_ : std::tmpfile();
        consoleOpen(ConsoleStreams{in_, out_, err_, false, false, false});
    }
    ~ConsoleCapture() {
        consoleOpen(ConsoleStreams{stdin, stdout, stderr, false, false, false});
        if (err_ != out_) std::fclose(err_);
        std::fclose(out_);
        std::fclose(in_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything written so far, and forgets it.
    std::string out() { return take(out_); }
    std::string err() { return take(err_); }

private:
    static std::string take(std::FILE* f) {
        std::fflush(f);
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::rewind(f);
        // The next text starts from the beginning again; what is left behind it is cut.
        if (ftruncate(fileno(f), 0) != 0) s += "<truncate failed>";
        return s;
    }
    std::FILE* in_;
    std::FILE* out_;
    std::FILE* err_;
};
