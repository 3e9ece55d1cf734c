// The console on memory streams for the length of a test: the words of `input` in,
// everything written kept (standard error apart, or merged into the output in order).
// With no keyboard, nothing is a terminal, so key waits take nothing.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/console.h"
#include "support/scratch_file.h"

struct ConsoleSetup {
    std::string input{};
    bool merge = false;             // standard error into the output, as 2>&1 does
    bool utf8 = false;              // the output is a UTF-8 terminal: clearing, progress, UTF-8 characters
    std::FILE* keyboard = nullptr;  // a terminal the key waits read from, in place of `input`
};

class ConsoleCapture {
public:
    explicit ConsoleCapture(const ConsoleSetup& setup = {}) {
        in_ = setup.keyboard;
        if (in_ == nullptr) {
            ownIn_ = scratchFile();
            std::fwrite(setup.input.data(), 1, setup.input.size(), ownIn_);
            std::rewind(ownIn_);
            in_ = ownIn_;
        }
        out_ = scratchFile();
        err_ = setup.merge ? out_ : scratchFile();
        streams_ = ConsoleStreams{in_, out_, err_, setup.keyboard != nullptr, setup.utf8, setup.utf8};
        consoleOpen(streams_);
    }
    ~ConsoleCapture() {
        consoleOpen(ConsoleStreams{stdin, stdout, stderr, false, false, false});
        if (err_ != out_) std::fclose(err_);
        std::fclose(out_);
        if (ownIn_ != nullptr) std::fclose(ownIn_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // The streams as handed to consoleOpen, for code that opens the console itself.
    const ConsoleStreams& streams() const { return streams_; }

    // Everything written so far, and forgets it.
    std::string out() { return take(out_); }
    std::string err() { return take(err_); }

private:
    static std::string take(std::FILE* f) {
        std::fflush(f);
        std::rewind(f);
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::rewind(f);
        // The next text starts from the beginning again; what is left behind it is cut.
        if (ftruncate(fileno(f), 0) != 0) s += "<truncate failed>";
        return s;
    }
    std::FILE* in_ = nullptr;
    std::FILE* ownIn_ = nullptr;
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
    ConsoleStreams streams_{};
};
