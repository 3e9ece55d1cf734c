// Random token sequences through the whole dialog: every page of the entry loop shows the
// formula with its counts, and a turn keeps the formula or adds one whole token to it.
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

#include "console/formula.h"
#include "support/dialog_driver.h"
#include "support/entry_texts.h"

namespace {

const std::string kIntestazione = "\n\t\tMen\x97 inserimento\n\n";
const std::string kFormulaDopo = "\n\n\t f(x)= ";

TEST(EntryLoopProperty, EveryPageShowsTheFormulaWithItsCounts) {
    std::mt19937 caso(7);
    std::uniform_int_distribution<int> codici(1, 26);
    int piene = 0;
    for (int sequenza = 0; sequenza < 60; ++sequenza) {
        // No finish token: every word is one turn, and the input ends inside the loop.
        std::string parole = "1";
        int turni = 0;
        for (; turni < 150; ++turni) {
            int c = codici(caso);
            parole += turni % 7 == 0 ? "\n" : " ";
            parole += c == 24 ? "abc" : c == 25 ? "0" : c == 26 ? "25" : std::to_string(c);
        }
        std::string out = runDialogOn(parole).out;
        ASSERT_EQ(out.compare(0, kPaginaMenu.size(), kPaginaMenu), 0);
        std::string prima;
        int pagine = 0;
        for (size_t p = out.find(kIntestazione); p != std::string::npos; p = out.find(kIntestazione, p + 1)) {
            ++pagine;
            int open = -1, close = -1;
            size_t a = out.find("Aperte: ", p);
            ASSERT_EQ(std::sscanf(out.c_str() + a, "Aperte: %d Chiuse: %d\n", &open, &close), 2);
            size_t inizio = out.find(kFormulaDopo, a) + kFormulaDopo.size();
            size_t fine = out.find(kDomanda, inizio);
            ASSERT_NE(fine, std::string::npos);
            std::string formula = out.substr(inizio, fine - inizio);
            ASSERT_LE(formula.size(), static_cast<size_t>(kFormulaSize)) << formula;
            ASSERT_EQ(formula.find_first_not_of(kAlfabeto), std::string::npos) << formula;
            ASSERT_EQ(open, std::count(formula.begin(), formula.end(), '(')) << formula;
            ASSERT_EQ(close, std::count(formula.begin(), formula.end(), ')')) << formula;
            // A turn keeps the formula or adds one whole token to it.
            bool cresciuta = formula == prima;
            for (int c = 1; c <= 23 && !cresciuta; ++c) cresciuta = formula == prima + kTesti[c];
            ASSERT_TRUE(cresciuta) << prima << " -> " << formula;
            if (formula.size() >= kFormulaSize - 1) ++piene;
            prima = formula;
        }
        EXPECT_EQ(pagine, turni + 1);
    }
    EXPECT_GT(piene, 20);  // the full formula was reached
}

}  // namespace
