// The console for the tests of the function entry: everything written is collected, and
// key waits read real key presses from a pseudo-terminal, so that the number of keys a
// refusal takes can be counted.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "entry/entry_screen.h"
#include "entry/neighbour_checks.h"
#include "support/pty_keyboard.h"

// A formula as the entry loop holds it.
struct Formula {
    char funz[kFormulaSize];
    int16_t lung = 0;
    int16_t open = 0;
    int16_t close = 0;

    std::string testo() const { return std::string(funz, static_cast<size_t>(lung)); }
};

// The formula text with its counts, blanks after it.
inline Formula formulaDa(const std::string& testo) {
    Formula f;
    azzVet(f.funz);
    for (char c : testo) {
        f.funz[f.lung++] = c;
        if (c == '(') ++f.open;
        if (c == ')') ++f.close;
    }
    return f;
}

// One turn of the entry loop after the code has been read: toGive, ctrlIRT and the
// taking back of a refused token. Returns toGive's result, or 3 when ctrlIRT refused.
inline int16_t turno(Formula& f, int16_t codice) {
    int16_t oldI = f.lung;
    int16_t esci = toGive(f.funz, f.lung, codice, f.open, f.close);
    if (esci == kFineAccettata) return kFineAccettata;
    if (ctrlIRT(f.lung, f.funz, esci, f.open, f.close) == kRifiutato) {
        f.lung = oldI;
        return 3;
    }
    if (esci == kAccettato) ++f.lung;
    return esci;
}

class EntryConsole : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.opened());
        pty.singleKeys(1, 0);
        offriTasti();
    }

    // What has been written since the last call.
    std::string scritto() { return pty.out(); }

    // Keys taken since the last call. A line of kTasti keys is always waiting; the keys left
    // of it are read back up to its line feed and a fresh line is offered.
    int tastiPresi() {
        int rimasti = 0;
        char c;
        while (read(pty.fd(), &c, 1) == 1 && c != '\n') ++rimasti;
        offriTasti();
        return kTasti - rimasti;
    }

    static constexpr int kTasti = 8;

private:
    void offriTasti() { ASSERT_TRUE(pty.type(std::string(kTasti, 'k') + "\n")); }

    PtyKeyboard pty;
};
