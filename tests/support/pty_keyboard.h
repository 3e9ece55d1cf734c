// The console with its key waits reading real key presses from a pseudo-terminal, so that
// a test can count the keys a call takes; everything written is kept, standard error
// merged into the output. The test types on the master side and reads back on the
// keyboard what no wait has taken.
#pragma once

#include <cstdio>
#include <optional>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "support/console_capture.h"

class PtyKeyboard {
public:
    PtyKeyboard() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            master_ = slave_ = -1;
            return;
        }
        keyboard_ = fdopen(slave_, "r");
        console_.emplace(ConsoleSetup{.input = "", .merge = true, .keyboard = keyboard_});
    }
    ~PtyKeyboard() {
        console_.reset();
        if (keyboard_ != nullptr) std::fclose(keyboard_);
        if (master_ >= 0) close(master_);
    }
    PtyKeyboard(const PtyKeyboard&) = delete;
    PtyKeyboard& operator=(const PtyKeyboard&) = delete;

    bool opened() const { return keyboard_ != nullptr; }

    // The keyboard's side of the terminal, where what no wait has taken is read back.
    int fd() const { return slave_; }

    // Keys typed on the terminal; false if they could not all be written.
    bool type(const std::string& keys) {
        return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }

    // Key presses one by one and without echo; a read waits as VMIN and VTIME say.
    void singleKeys(cc_t vmin, cc_t vtime) {
        termios t{};
        tcgetattr(slave_, &t);
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        t.c_cc[VMIN] = vmin;
        t.c_cc[VTIME] = vtime;
        tcsetattr(slave_, TCSANOW, &t);
    }

    // Everything written so far, and forgets it.
    std::string out() { return console_ ? console_->out() : ""; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::FILE* keyboard_ = nullptr;
    std::optional<ConsoleCapture> console_;
};
