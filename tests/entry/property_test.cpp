// Random token sequences: the counts always match the formula, the formula never passes
// 50 characters, and nothing after its length is read.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

#include "support/console_capture.h"
#include "support/entry_console.h"
#include "support/entry_texts.h"

namespace {

// Writes go to memory; nothing is a terminal, so key waits take nothing.
class EntryProperty : public ::testing::Test {
protected:
    ConsoleCapture console{{.merge = true}};
};

void controllaConteggi(const Formula& f, const std::string& caso) {
    ASSERT_GE(f.lung, 0) << caso;
    ASSERT_LE(f.lung, kFormulaSize) << caso;
    std::string t = f.testo();
    ASSERT_EQ(f.ParOpen, std::count(t.begin(), t.end(), '(')) << caso << t;
    ASSERT_EQ(f.ParClos, std::count(t.begin(), t.end(), ')')) << caso << t;
    ASSERT_LE(f.ParClos, f.ParOpen) << caso << t;
}

TEST_F(EntryProperty, DirectTurnsKeepCountsAndIgnoreWhatFollowsTheFormula) {
    std::mt19937 caso(20240611);
    std::uniform_int_distribution<int> codici(1, 24);
    std::uniform_int_distribution<int> lettere(0, sizeof kAlfabeto - 2);
    int finite = 0, piene = 0;
    for (int sequenza = 0; sequenza < 400; ++sequenza) {
        Formula f = formulaDa("");
        for (int passo = 0; passo < 160; ++passo) {
            const std::string dove = "sequence " + std::to_string(sequenza) + " step " + std::to_string(passo);
            controllaConteggi(f, dove);
            if (f.lung == kFormulaSize) ++piene;
            int16_t codice = static_cast<int16_t>(codici(caso));
            if (codice == kTermina && passo % 4 != 0) codice = 11;  // finish now and then only
            // The same turn on a copy whose positions after the formula hold anything.
            Formula g = f;
            for (int16_t k = g.lung; k < kFormulaSize; ++k) g.funzione[k] = kAlfabeto[lettere(caso)];
            int16_t risultato = turno(f, codice);
            std::string messaggio = console.out();
            ASSERT_EQ(turno(g, codice), risultato) << dove << " code " << codice << " on " << f.testo();
            ASSERT_EQ(console.out(), messaggio) << dove;
            ASSERT_EQ(g.testo(), f.testo()) << dove;
            ASSERT_EQ(g.ParOpen, f.ParOpen) << dove;
            ASSERT_EQ(g.ParClos, f.ParClos) << dove;
            if (risultato == 2) {
                ASSERT_EQ(f.ParOpen, f.ParClos);
                ++finite;
                f = formulaDa("");
            }
        }
    }
    // The sequences did reach the cases that matter.
    EXPECT_GT(finite, 20);
    EXPECT_GT(piene, 20);
}

}  // namespace
