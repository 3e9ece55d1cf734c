// The program's evaluator against the plain rendering kept in reference/: on random
// accepted formulas and on abscissas chosen to reach the edges of the number field, every
// reduction step must leave the same text, length, depth, counter and error flag, and fx
// must give the same bits and write the same bytes on both streams (and wait for the same
// keys: key_waits_test.cpp).
// The compiled plan of each formula is held to fx in the same way.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "evaluator/reduction_step.h"
#include "reference/evaluation.h"
#include "reference/reduction_step.h"
#include "support/console_capture.h"
#include "support/formula_generator.h"
#include "support/formula_text.h"

namespace {

// The reports reach the console at once, as in the dialog.
reference::SegnalazioniConsole dialogo;

static_assert(reference::kWorkSize == kWorkSize && reference::kFormulaSize == kFormulaSize);

bool stessiBit(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Dyadic values whose tenth significant digit is an exact 5 with nothing behind it: "%.9g"
// must round them half to even.
std::vector<double> pareggiAllaNonaCifra() {
    std::vector<double> ties;
    std::mt19937_64 rng(99);
    // n / 2^s has s decimals, the last a 5; it has ten significant digits from 10^(9 - s).
    for (int s = 1; s <= 13; ++s)
        for (int k = 0; k < 4; ++k) {
            const double lo = std::ldexp(std::pow(10.0, 9 - s), s);
            const auto n = static_cast<uint64_t>(std::ceil(lo)) + rng() % static_cast<uint64_t>(9 * lo);
            const double v = std::ldexp(static_cast<double>(n | 1), -s);
            char text[80];
            std::snprintf(text, sizeof text, "%.40e", v);
            // d.ddddddddd5000...: the digit after the ninth is 5, and zeros follow it.
            if (text[10] != '5' || std::strspn(text + 11, "0") != 31) continue;
            ties.push_back(v);
            ties.push_back(-v);
        }
    return ties;
}

TEST(DifferentialAbscissas, IncludeTies) { EXPECT_GT(pareggiAllaNonaCifra().size(), 40u); }

// The abscissas every formula is tried at: small values, values near the ends of what a
// field carries, negative values, ties at the ninth digit, values that make errors.
std::vector<double> ascisseLimite() {
    // clang-format off
    std::vector<double> xs = {
        0, -0.0, 1, -1, 0.5, -0.5, 2, 3, 0.1, 0.25, 3.14159265, -2.5,
        1e-4, 0.00009999999999, 0.000099999999995, 1e-5, -1e-7, 3e-9, 1e-13, -1e-300, DBL_MIN, 5e-324,
        12345.678, 99999999, -99999999, -99999999.94, -99999999.96, -99999999.95, 99999999.95,
        999999999, 999999999.4, 999999999.4999999, 999999999.5, 1e9, -1e9, 1e20,
        123456788.5, 123456789.5, 100000000.5, 0.12345678850000001, 1.5e8, 40000,
    };
    // clang-format on
    for (double t : pareggiAllaNonaCifra()) xs.push_back(t);
    return xs;
}

// Formulas whose results sit right on their abscissa, so that the edge abscissas reach
// the edges of the field at every step.
// clang-format off
const char* const kFormuleLimite[] = {
    "x", "-x", "x*x", "x^2", "x/3", "1/x", "x+0.5", "x-1", "(x)", "-(x)", "x*10", "x/10",
    "(x*1000)/1000", "rad(x)", "ln(x)", "sen(x)", "cos(x)", "tan(x)", "2^(x+1)", "x^x",
    "(cos(x)^2)+(sen(x)^2)", "x^(0-1)", "(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)+1",
    // A field side by side with x or another field, a field first in a group (-0 there
    // is 0 - 0), errors of every kind, the longest texts.
    "x(x)", "x(0-x)+1", "(x)(x)", "(0-x)(x)", "(x)(0-x)", "x(x)(x)", "((x))", "((x))^3", "((x)*2)",
    "x*((x))", "1/((x))", "sen((x))", "(x)-(0-x)", "((0-x)+1)/(x)", "ln(0*x)", "(0*x)^(0-1)", "(0-x)^(1/2)",
    "10^(x*400)", "tan(x*100000000000000000)", "1/(x-x)", "rad(x-1)", "x*1000000000",
    "x*100000000-100000000", "(x+(x+(x+(x+(x+(x+(x+(x+(x+(x+(x+(x+x))))))))))))",
    "sen(cos(tan(sen(cos(tan(sen(cos(ln(rad(x))))))))))", "(x)+(x)+(x)+(x)+(x)+(x)+(x)+(x)+(x)+(x)+(x)+(x)+1",
};
// clang-format on

class Differential : public ::testing::Test {
protected:
    // What one reduction step left behind.
    struct Passo {
        std::string text;
        int16_t lung, result, ok, err;
        bool operator==(const Passo&) const = default;
    };

    template <typename Newton>
    static std::vector<Passo> steps(Newton newton, const std::string& formula, double x) {
        std::vector<Passo> all;
        char funz[kWorkSize];
        int16_t lung = mettiTesto(funz, formula), err = 0, ok = 0;
        for (int step = 0; step < 100; ++step) {
            const int16_t result = newton(err, funz, lung, x, ok);
            all.push_back({leggiTesto(funz, lung), lung, result, ok, err});
            if (result == 0 || err == 1) break;
        }
        return all;
    }

    // Both evaluators step by step, then fx of both.
    void expectSame(const std::string& formula, double x) {
        SCOPED_TRACE(testing::Message() << formula << " at " << x);
        const std::vector<Passo> a = steps([](int16_t& err, char(&funz)[kWorkSize], int16_t& lung, double x,
                                              int16_t& ok) { return newton(err, funz, lung, x, ok, dialogo); },
                                           formula, x);
        const std::string stepOut = console.out(), stepErr = console.err();
        const std::vector<Passo> b = steps(reference::newton, formula, x);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(a[k], b[k]) << "step " << k << ": " << a[k].text;
        ASSERT_EQ(stepOut, console.out());
        ASSERT_EQ(stepErr, console.err());

        char funzione[kFormulaSize];
        const int16_t lung = mettiTesto(funzione, formula);
        // Behind the length: what refused tokens may have left there.
        for (int16_t p = lung; p < kFormulaSize; ++p) funzione[p] = "(()x9+"[p % 6];
        const double va = fx(funzione, lung, x, dialogo);
        const std::string outA = console.out(), errA = console.err();
        const double vb = reference::fx(funzione, lung, x);
        ASSERT_TRUE(stessiBit(va, vb)) << va << " against " << vb;
        ASSERT_EQ(outA, console.out());
        ASSERT_EQ(errA, console.err());

        Piano piano;
        compilaPiano(funzione, lung, piano);
        const double vp = fxPiano(piano, x, dialogo);
        ASSERT_TRUE(stessiBit(vp, va)) << "plan " << vp << " against " << va;
        ASSERT_EQ(outA, console.out()) << "plan";
        ASSERT_EQ(errA, console.err()) << "plan";
        if (!piano.conFx) ++conPiano;
        if (!outA.empty()) ++errors;
        ++calls;
    }

    ConsoleCapture console;
    int calls = 0, errors = 0, conPiano = 0;
};

TEST_F(Differential, EdgeFormulasAtEdgeAbscissas) {
    std::mt19937 rng(5);
    std::vector<double> xs = ascisseLimite();
    for (int k = 0; k < 200; ++k) xs.push_back(ascissaCasuale(rng));
    for (const char* formula : kFormuleLimite)
        for (double x : xs) {
            expectSame(formula, x);
            if (HasFatalFailure()) return;
        }
    EXPECT_GT(errors, 0);
}

TEST_F(Differential, RandomFormulas) {
    GeneratoreFormule generator(31337);
    std::mt19937 rng(11);
    const std::vector<double> edges = ascisseLimite();
    for (int n = 0; n < 3000; ++n) {
        const std::string formula = generator.next();
        expectSame(formula, edges[n % edges.size()]);
        for (int k = 0; k < 3; ++k) expectSame(formula, ascissaCasuale(rng));
        if (HasFatalFailure()) return;
    }
    // Both ends are reached: evaluations that fail and evaluations that do not; most
    // formulas are evaluated by their plan, some by fx.
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, calls / 2);
    EXPECT_GT(conPiano, calls / 2);
    EXPECT_LT(conPiano, calls);
}

}  // namespace
