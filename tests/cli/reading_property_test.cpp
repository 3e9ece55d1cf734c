// The reading line and the warning on random formulas of the entry: the order is written
// exactly where the formula leaves it to the evaluator, in a notation the entry refuses;
// every suggestion is a formula the entry accepts, within its 50 positions, that the
// evaluator reads as the usual precedence reads the formula, and whose values are the
// usual-precedence values, as a reader of constants with the usual precedence computes
// them, within the margin of its fields.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "entry/entry_loop.h"
#include "entry/entry_screen.h"
#include "evaluator/constant_expression.h"
#include "evaluator/formula_reading.h"
#include "evaluator/plan.h"
#include "support/formula.h"
#include "support/formula_generator.h"

namespace {

// The entry's verdict on a formula typed as text, token by token, and its finish.
bool accettata(const std::string& testo) {
    char funzione[kFormulaSize];
    azzVet(funzione);
    int16_t lung = 0, ParOpen = 0, ParClos = 0;
    for (size_t p = 0; p < testo.size();) {
        int16_t n = 0;
        const int16_t codice = codiceDiTesto(testo.c_str() + p, n);
        if (codice == 0) return false;
        if (aggiungiElemento(funzione, lung, codice, ParOpen, ParClos).risultato != Aggiunta::accettato) return false;
        p += static_cast<size_t>(n);
    }
    return aggiungiElemento(funzione, lung, kTermina, ParOpen, ParClos).risultato == Aggiunta::fineAccettata;
}

// Whether some group of the text, or its top level, holds two operations or more: only
// then has the evaluator an order to choose.
bool dueOperazioniInUnGruppo(const std::string& testo) {
    std::vector<int> operazioni(1, 0);
    for (char c : testo) {
        if (c == '(') operazioni.push_back(0);
        if (isOperatore(c) && ++operazioni.back() >= 2) return true;
        if (c == ')') operazioni.pop_back();
    }
    return false;
}

// The formula with x written as the number, read with the usual precedence.
bool valoreUsuale(const std::string& formula, const char* x, double& valore) {
    std::string testo;
    for (char c : formula) testo += c == 'x' ? std::string("(") + x + ")" : std::string(1, c);
    return leggiCostante(testo.c_str(), valore).accettata;
}

TEST(ReadingProperty, RandomFormulasOfTheEntry) {
    GeneratoreFormule generatore(473);
    const char* kAscisse[] = {"0.5", "1.25", "2", "3.5"};
    int avvisi = 0, senzaSuggerimento = 0, confronti = 0;
    for (int k = 0; k < 1500; ++k) {
        const std::string testo = generatore.next();
        const Formula f(testo);
        LetturaFormula l;
        if (!leggiLettura(f.funzione, f.lung, l)) continue;  // operands side by side: no reading
        EXPECT_EQ(l.lasciaOrdine, dueOperazioniInUnGruppo(testo)) << testo << ": " << l.ordine;
        if (l.lasciaOrdine) {
            EXPECT_FALSE(accettata(l.ordine)) << testo << ": " << l.ordine;
        }
        if (std::string(l.piena) == l.usuale) continue;
        ++avvisi;
        const std::string scrivere = l.scrivere;
        if (scrivere.empty()) {
            ++senzaSuggerimento;
            continue;
        }
        ASSERT_LE(scrivere.size(), static_cast<size_t>(kFormulaSize)) << testo;
        ASSERT_TRUE(accettata(scrivere)) << testo << ": " << scrivere;
        const Formula s(scrivere);
        LetturaFormula ls;
        ASSERT_TRUE(leggiLettura(s.funzione, s.lung, ls)) << scrivere;
        EXPECT_STREQ(ls.piena, l.usuale) << testo << ": " << scrivere;
        Piano piano;
        compilaPiano(s.funzione, s.lung, piano);
        for (const char* x : kAscisse) {
            double usuale = 0, margine = 0;
            if (!valoreUsuale(testo, x, usuale)) continue;
            int16_t err = 0;
            SegnalazioniContate muto;
            const double v = fxPianoConMargine(piano, std::atof(x), err, muto, margine);
            if (err != 0 || std::isinf(margine)) continue;
            ++confronti;
            EXPECT_LE(std::fabs(v - usuale), margine + std::fabs(usuale) * 1e-15)
                << testo << " written " << scrivere << " at " << x;
        }
    }
    EXPECT_GT(avvisi, 150);
    EXPECT_GT(confronti, 400);
    // Only a reading that needs more parentheses than the 50 positions hold has none.
    EXPECT_LT(senzaSuggerimento, avvisi / 10) << senzaSuggerimento << " of " << avvisi;
}

}  // namespace
