// The key waits of the evaluator on a pseudo-terminal: one key taken for each failing
// call, and the program's evaluator and its plan taking a key exactly where the plain
// rendering in reference/ takes it.
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <random>
#include <string>

#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "reference/evaluation.h"
#include "support/formula.h"
#include "support/formula_generator.h"
#include "support/formula_text.h"
#include "support/pty_keyboard.h"

namespace {

// The reports reach the console at once, as in the dialog.
reference::SegnalazioniConsole dialogo;

// A formula buffer holding text, the rest blank.
// The console reading keys from a pseudo-terminal, with keys typed ahead.
class KeyWaits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.opened());
        ASSERT_TRUE(pty.type("abcd"));
    }
    // The keys that no wait has taken.
    int keysLeft() {
        pty.singleKeys(0, 1);
        char buf[16];
        ssize_t n = read(pty.fd(), buf, sizeof buf);
        return n < 0 ? -1 : static_cast<int>(n);
    }
    PtyKeyboard pty;
};

TEST_F(KeyWaits, OneKeyForEachFailingCall) {
    Formula r("rad(x)"), l("ln(x)"), d("1/x");
    EXPECT_EQ(fx(r.funzione, r.lung, 0, dialogo), 0.0);
    EXPECT_EQ(fx(l.funzione, l.lung, 0, dialogo), 0.0);
    EXPECT_EQ(fx(r.funzione, r.lung, 9, dialogo), 3.0);
    EXPECT_EQ(fx(d.funzione, d.lung, 0, dialogo), 0.0);
    EXPECT_EQ(keysLeft(), 1);
}

// The evaluators reading keys from a pseudo-terminal: one key is typed before each call,
// and the call must take it exactly when fx takes it.
class DifferentialKeyWaits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pty.opened()); }
    // Types one key and waits until the terminal holds it, so that no call can miss it.
    bool typeKey() {
        pty.singleKeys(0, 0);
        if (!pty.type("k")) return false;
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(pty.fd(), &ready);
        timeval limit{2, 0};
        return select(pty.fd() + 1, &ready, nullptr, nullptr, &limit) == 1;
    }
    // 1 when the key typed before the call was taken, 0 when it is still there.
    int keyTaken() {
        pty.singleKeys(0, 0);
        char c;
        return read(pty.fd(), &c, 1) == 1 ? 0 : 1;
    }
    PtyKeyboard pty;
};

TEST_F(DifferentialKeyWaits, SameKeysTaken) {
    GeneratoreFormule generator(4242);
    std::mt19937 rng(3);
    const char* const failing[] = {"rad(x)", "ln(x)", "1/x", "x^(0-1)", "-x"};
    const double xs[] = {0, -1, 4, 123456789, 0.5};
    int taken = 0;
    for (int n = 0; n < 150; ++n) {
        const std::string formula = n % 2 == 0 ? failing[(n / 2) % 5] : generator.next();
        const double x = n % 2 == 0 ? xs[(n / 10) % 5] : ascissaCasuale(rng);
        char funzione[kFormulaSize];
        const int16_t lung = mettiTesto(funzione, formula);
        ASSERT_TRUE(typeKey());
        fx(funzione, lung, x, dialogo);
        const int program = keyTaken();
        ASSERT_TRUE(typeKey());
        reference::fx(funzione, lung, x);
        ASSERT_EQ(program, keyTaken()) << formula << " at " << x;
        Piano piano;
        compilaPiano(funzione, lung, piano);
        ASSERT_TRUE(typeKey());
        fxPiano(piano, x, dialogo);
        ASSERT_EQ(program, keyTaken()) << "plan of " << formula << " at " << x;
        taken += program;
    }
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 150);
}

}  // namespace
