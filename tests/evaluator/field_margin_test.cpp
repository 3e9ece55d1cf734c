// The margin of the fields, held to the formula's value with no field at all: on random
// formulas and abscissas it always covers the distance, and on a table of formulas the
// largest distance nearly reaches it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "evaluator/plan.h"
#include "support/exact_plan.h"
#include "support/formula.h"
#include "support/formula_generator.h"

namespace {

struct Misura {
    double valore = 0, margine = 0;
    ValoreEsatto esatto;
};

Misura misura(const Piano& piano, double x) {
    Misura m;
    int16_t err = 0;
    SegnalazioniContate muto;
    m.valore = fxPianoConMargine(piano, x, err, muto, m.margine);
    m.esatto = valoreEsatto(piano, x);
    EXPECT_EQ(err == 0, m.esatto.programma);
    int16_t errPiano = 0;
    const double piano2 = fxPianoSilenzioso(piano, x, errPiano, muto);
    EXPECT_EQ(std::memcmp(&piano2, &m.valore, sizeof m.valore), 0) << "the margin's evaluation changed the value";
    return m;
}

// How far the program's value lies from the exact one; a failing exact sample counts as 0.
double distanza(const Misura& m) {
    const __float128 esatto = m.esatto.esatto ? m.esatto.senzaCampi : 0;
    const __float128 d = m.valore - esatto;
    return static_cast<double>(d < 0 ? -d : d);
}

TEST(FieldMargin, CoversTheDistanceOnRandomFormulas) {
    GeneratoreFormule generatore(27);
    std::mt19937 rng(27);
    int64_t campioni = 0, infiniti = 0;
    for (int f = 0; f < 3000; ++f) {
        const std::string testo = generatore.next();
        const Formula formula(testo);
        Piano piano;
        compilaPiano(formula.funzione, formula.lung, piano);
        if (piano.conFx) continue;
        for (int k = 0; k < 20; ++k) {
            const double x = ascissaCasuale(rng);
            const Misura m = misura(piano, x);
            if (!m.esatto.programma) continue;
            ++campioni;
            if (std::isinf(m.margine)) {
                ++infiniti;
                continue;
            }
            ASSERT_LE(distanza(m), m.margine) << testo << " at x = " << x << ": " << m.valore;
        }
    }
    EXPECT_GT(campioni, 20000);
    // A margin without bound is the exception: an operand near a pole or a domain's edge.
    EXPECT_LT(infiniti, campioni / 20) << infiniti << " of " << campioni;
}

TEST(FieldMargin, IsNearlyReachedOnSmoothAndNonSmoothFormulas) {
    // Smooth formulas, and ones with a kink, a pole and a square root at 0, over [0, 3]:
    // at some abscissa the distance comes within a tenth of the margin, intermediate
    // fields and all.
    const char* casi[] = {
        "x",     "sen(x)",       "x^3-2*x",  "1/(x+1)",        "(cos(x)^2)+(sen(x)^2)", "rad((x-1)^2)",
        "2^x/x", "ln(x)*rad(x)", "tan(x/2)", "sen(x^2)/(x+1)",
    };
    for (const char* c : casi) {
        const Formula formula(c);
        Piano piano;
        compilaPiano(formula.funzione, formula.lung, piano);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> ascissa(0.0, 3.0);
        double massimo = 0;
        for (int k = 0; k < 3000; ++k) {
            const double x = ascissa(rng);
            const Misura m = misura(piano, x);
            if (!m.esatto.programma) continue;
            ASSERT_LE(distanza(m), m.margine) << c << " at " << x;
            massimo = std::max(massimo, distanza(m) / m.margine);
        }
        EXPECT_GT(massimo, 0.9) << c;
    }
}

TEST(FieldMargin, WhereTheExactSampleMayFail) {
    // rad of a field near 0: the exact operand may be at or below 0, so the exact sample
    // may fail and count as 0, and the margin holds the value itself.
    const Formula formula("rad(sen(x)-1)");
    Piano piano;
    compilaPiano(formula.funzione, formula.lung, piano);
    for (double x : {1.5707, 1.57079, 1.570796}) {
        const Misura m = misura(piano, x);
        if (!m.esatto.programma) continue;
        EXPECT_GE(m.margine, std::fabs(m.valore)) << x;
        EXPECT_LE(distanza(m), m.margine);
    }
    // A failing sample has no margin: it counts as 0 in both.
    const Misura fallito = misura(piano, 0.0);
    EXPECT_FALSE(fallito.esatto.programma);
    EXPECT_EQ(fallito.margine, 0);
}

}  // namespace
