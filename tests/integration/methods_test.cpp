// The two methods on memory streams, with the function's values from the test: which
// abscissas are sampled, and the results they write.
//
// Plan: the abscissas of four intervals (accumulated, compared exactly with b); the
// results for the function x; the differences that only extended precision gives; the
// single sample; samples that failed and count as 0.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "integration/abscissas.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/trapezoid.h"
#include "support/console_capture.h"

namespace {

std::vector<double> campionate;

// The function x, exactly.
double xEsatto(const char (&)[kFormulaSize], int16_t, double x) {
    campionate.push_back(x);
    return x;
}

// The function x as the evaluator gives it: the abscissa through a number field of nine
// characters ("%.9g", cut), so that 0.30000000000000004 becomes 0.3.
double xNoveCaratteri(const char (&)[kFormulaSize], int16_t, double x) {
    campionate.push_back(x);
    char campo[32];
    std::snprintf(campo, sizeof campo, "%.9g", x);
    campo[9] = '\0';
    return std::strtod(campo, nullptr);
}

// The function of x that a test integrates, with the formula it is given.
using Valutazione = double (*)(const char (&)[kFormulaSize], int16_t, double);

enum Metodo { kRettangoli, kTrapezi };

std::string esegui(Metodo m, Valutazione valuta, double a, double b, double parti, int16_t yesorno = 2,
                   double intT = 0) {
    char funzione[kFormulaSize];
    azzVet(funzione);
    funzione[0] = 'x';
    campionate.clear();
    ConsoleCapture console({.merge = true});
    auto f = [&](double x) { return valuta(funzione, 1, x); };
    const RisposteIntegrazione risposte{{a, b, passoIntegrazione(a, b, parti)}, yesorno, intT};
    if (m == kRettangoli)
        rettangoli(f, risposte, 1);
    else
        trapezi(f, risposte, 1);
    return console.out();
}

TEST(IntegrationMethods, AbscissasAreAccumulatedAndComparedExactlyWithB) {
    // clang-format off
    const struct {
        double a, b, parti;
        std::vector<double> sampled;
        double firstNotSampled;
    } cases[] = {
        {0, 1, 10,
         {0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7, 0.7999999999999999, 0.8999999999999999,
          0.9999999999999999},
         1.0999999999999999},
        {1, 2, 10,
         {1, 1.1, 1.2000000000000002, 1.3000000000000003, 1.4000000000000004, 1.5000000000000004, 1.6000000000000005,
          1.7000000000000006, 1.8000000000000007, 1.9000000000000008},
         2.000000000000001},
        {0, 1, 2.5, {0, 0.4, 0.8}, 1.2000000000000002},
        {0, 1, 0.5, {0}, 2},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The loop ended because the next abscissa passed b.
        EXPECT_GT(c.firstNotSampled, c.b);
        EXPECT_EQ(prossimaAscissa(c.sampled.back(), passoIntegrazione(c.a, c.b, c.parti)), c.firstNotSampled);
        for (Metodo m : {kRettangoli, kTrapezi}) {
            esegui(m, xEsatto, c.a, c.b, c.parti);
            EXPECT_EQ(campionate, c.sampled) << "method " << m << ", [" << c.a << ", " << c.b << "], " << c.parti;
        }
    }
}

const std::string kEccesso = "\n\nIntegrale definito per Eccesso =";
const std::string kDifetto = "\n\nIntegrale definito per Difetto =";
const std::string kMedio = "\n\nIntegrale Medio =";
const std::string kDefinito = "\n\nIntegrale definito =";
const std::string kUtente = "\n\nIntegrale inserito dall'utente =";
const std::string kErrore = "\n\nErrore Riscontrato =";

TEST(IntegrationMethods, ResultsForTheFunctionX) {
    const struct {
        double a, b, parti;
        const char *eccesso, *difetto, *medio, *trapezi;
    } cases[] = {
        {0, 1, 10, "0.55", "0.45", "0.5", "0.5"},
        {1, 2, 10, "1.35", "1.26", "1.305", "1.305"},
        {0, 1, 2.5, "0.48", "0.16", "0.32", "0.32"},
        {0, 1, 0.5, "0", "0", "0", "0"},  // one sample: first and last are the same
        {-3, -1, 4, "-3.5", "-4.5", "-4", "-4"},
    };
    for (const auto& c : cases) {
        for (Valutazione v : {xEsatto, xNoveCaratteri}) {
            EXPECT_EQ(esegui(kRettangoli, v, c.a, c.b, c.parti),
                      kEccesso + c.eccesso + kDifetto + c.difetto + kMedio + c.medio);
            EXPECT_EQ(esegui(kTrapezi, v, c.a, c.b, c.parti), kDefinito + c.trapezi);
        }
    }
}

TEST(IntegrationMethods, DifferenceIsEvaluatedAfreshInExtendedPrecision) {
    const struct {
        double a, b, parti, intT;
        const char *utente, *medio, *errore, *trapezi, *erroreTrapezi;
    } cases[] = {
        // The sample at 2 is missing.
        {1, 2, 10, 1.5, "1.5", "1.305", "-0.195", "1.305", "-0.195"},
        // Written as 0.5, yet 2^-55 above it before rounding.
        {0, 1, 10, 0.5, "0.5", "0.5", "2.775558e-17", "0.5", "2.775558e-17"},
        {0, 1, 10, 1, "1", "0.5", "-0.5", "0.5", "-0.5"},
        {0, 1, 0.5, -2.5, "-2.5", "0", "2.5", "0", "2.5"},
    };
    for (const auto& c : cases) {
        std::string sums = esegui(kRettangoli, xNoveCaratteri, c.a, c.b, c.parti);
        EXPECT_EQ(esegui(kRettangoli, xNoveCaratteri, c.a, c.b, c.parti, 1, c.intT),
                  sums + kUtente + c.utente + kErrore + c.errore);
        EXPECT_EQ(sums.substr(sums.rfind(kMedio) + kMedio.size()), c.medio);
        EXPECT_EQ(esegui(kTrapezi, xNoveCaratteri, c.a, c.b, c.parti, 1, c.intT),
                  kDefinito + c.trapezi + kUtente + c.utente + kErrore + c.erroreTrapezi);
    }
    // The exact abscissas sum to a mean 0x1.33p-55 above 0.5.
    EXPECT_EQ(esegui(kRettangoli, xEsatto, 0, 1, 10, 1, 0.5),
              kEccesso + "0.55" + kDifetto + "0.45" + kMedio + "0.5" + kUtente + "0.5" + kErrore + "3.328501e-17");
}

// A failed sample: the evaluator has written its own report and waited, and gives 0.
double radiceDiX(const char (&)[kFormulaSize], int16_t, double x) {
    campionate.push_back(x);
    if (x > 0) return static_cast<double>(std::sqrt(static_cast<long double>(x)));
    writeText("<errore>");
    return 0;
}

TEST(IntegrationMethods, FailedSamplesCountAsZeroAndTheResultsFollow) {
    // [-1, 1] in 4 parts: -1, -0.5 and 0 fail; 0.5 and 1 give sqrt(0.5) and 1.
    std::string rect = esegui(kRettangoli, radiceDiX, -1, 1, 4);
    EXPECT_EQ(rect, "<errore><errore><errore>" + kEccesso + "0.853553" + kDifetto + "0.353553" + kMedio + "0.603553");
    EXPECT_EQ(esegui(kTrapezi, radiceDiX, -1, 1, 4),
              std::string("<errore><errore><errore>") + kDefinito + "0.603553");
    // Failing first and last samples count as 0 in prim and ulti.
    EXPECT_EQ(esegui(kRettangoli, radiceDiX, -1, 0, 2),
              "<errore><errore><errore>" + kEccesso + "0" + kDifetto + "0" + kMedio + "0");
}

}  // namespace
