// The integration dialog on memory streams: exact bytes out and the values it sets.
//
// Plan: every retry loop with its refusals (exponent forms, b not above a, parts not
// above 0, the question's two messages); the values a, b, h, yesorno, intT for typical
// answers; the refusal of a step too small to move the abscissa, at its exact edge.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "integration/integration_dialog.h"
#include "support/console_capture.h"

namespace {

const std::string kDomandaA = "\nInserisci  a-->";
const std::string kDomandaB = "\n\nInserisci  b(N.B.  b > a) -->";
const std::string kBNonMaggiore = "\nb deve essere maggiore di a";
const std::string kDomandaParti = "\n\nInserisci il numero di parti in cui vuoi divere l'intervallo:-->";
const std::string kTroppeParti = "\nNumero di parti troppo grande per l'intervallo";
const std::string kDomandaTeorico = "\n\nConosci il valore teorico dell'integrale?\n1. Si   2. No  --->  ";
const std::string kDomandaIntT = "\n\nInserisci  il valore teorico dell'integrale-->";

std::string paginaB(const std::string& a) { return "\n\na =" + a + kDomandaB; }
std::string intestazione(const std::string& a, const std::string& b) {
    return "\n\nIntegrale definito da \na =" + a + "\nb =" + b;
}
std::string riepilogo(const std::string& a, const std::string& b, const std::string& f, const std::string& h) {
    return "\n\n   L'integrale definito da " + a + " a " + b + " di\n\n " + f +
           "\n\n  Utilizzando un passo uguale a " + h;
}
std::string ripetuto(int n, const std::string& s) {
    std::string r;
    for (int k = 0; k < n; ++k) r += s;
    return r;
}

struct Esito {
    bool ran;
    std::string out;
    double a, b, h, intT;
    int16_t yesorno;
};

// The dialog with the formula f entered (ins = 1) or not, and earlier values that it
// must overwrite (or, for intT, keep when it is not asked).
Esito dialogo(const std::string& input, const char* f = "x", int16_t ins = 1) {
    char funzione[kFormulaSize];
    azzVet(funzione);
    auto lung = static_cast<int16_t>(std::strlen(f));
    std::memcpy(funzione, f, static_cast<size_t>(lung));
    char Input[kInputSize] = {};
    Esito o{false, "", -7, -7, -7, -7, 9};
    ConsoleCapture console({.input = input, .merge = true});
    RisposteIntegrazione risposte{{o.a, o.b, o.h}, o.yesorno, o.intT};
    try {
        o.ran = dialogoIntegrazione(funzione, lung, ins, Input, risposte);
    } catch (const EndOfInput&) {
        o.out = "<end of input>";
    }
    o.a = risposte.intervallo.a;
    o.b = risposte.intervallo.b;
    o.h = risposte.intervallo.h;
    o.yesorno = risposte.yesorno;
    o.intT = risposte.intT;
    o.out = console.out() + o.out;
    return o;
}

TEST(IntegrationDialog, NoFunctionYetOnlyWritesTheNotice) {
    Esito o = dialogo("0 1 2 2", "x", 0);
    EXPECT_FALSE(o.ran);
    EXPECT_EQ(o.out, "\n\n\tDevi prima inserire la funzione!!");
    EXPECT_EQ(o.a, -7);
}

TEST(IntegrationDialog, EveryPromptIsAskedAgainUntilItsAnswerIsAccepted) {
    using namespace std::string_literals;
    Esito o = dialogo("1e3 abc 0\n"                         // a: exponent form and letters refused silently
                      "1e3 0 -1 1.\n1\n"                    // b: refused form, b = a, b < a, point at the end
                      "1e3 0 -4 0.0 abc 1\0009999 +4\n"s +  // parts: all silent; the NUL refuses its word
                          "1e3 abc 0.5 3 -1 1.9\n"          // question
                          "1e3 -0.25\n",                    // theoretical value
                      "(x^2)");
    EXPECT_TRUE(o.ran);
    std::string expected = ripetuto(3, kDomandaA) + paginaB("0") + paginaB("0") + kBNonMaggiore + paginaB("0") +
                           kBNonMaggiore + paginaB("0") + paginaB("0") + intestazione("0", "1") +
                           ripetuto(7, kDomandaParti) + kDomandaTeorico + "Valore non valido" + kDomandaTeorico +
                           "Valore non valido" + kDomandaTeorico + "Valore non supportato" + kDomandaTeorico +
                           "Valore non supportato" + kDomandaTeorico + "Valore non supportato" + kDomandaTeorico +
                           ripetuto(2, kDomandaIntT) + riepilogo("0", "1", "(x^2)", "0.25");
    EXPECT_EQ(o.out, expected);
    EXPECT_EQ(o.a, 0);
    EXPECT_EQ(o.b, 1);
    EXPECT_EQ(o.h, 0.25);
    EXPECT_EQ(o.yesorno, 1);
    EXPECT_EQ(o.intT, -0.25);
}

TEST(IntegrationDialog, AcceptedAnswersAndTheStep) {
    const struct {
        const char* input;
        double a, b, h;
        int16_t yesorno;
        double intT;  // -7: not asked, the earlier value kept
        std::string tail;
    } cases[] = {
        {"0 1 10 2", 0, 1, 0.1, 2, -7, riepilogo("0", "1", "x", "0.1")},
        {"0 1 3 2.7", 0, 1, 1.0 / 3, 2, -7, riepilogo("0", "1", "x", "0.333333")},
        {"-3 -1 4 2", -3, -1, 0.5, 2, -7, riepilogo("-3", "-1", "x", "0.5")},
        {"0 1 0.5 1.9 0", 0, 1, 2, 1, 0, kDomandaIntT + riepilogo("0", "1", "x", "2")},
        {"0 1 2.5 1 1", 0, 1, 0.4, 1, 1, kDomandaIntT + riepilogo("0", "1", "x", "0.4")},
        // The step is carried in extended precision and rounded once: in doubles it
        // would be 0.33333333333333331.
        {"0.1 1.1 3 2", 0.1, 1.1, 0.33333333333333337, 2, -7, riepilogo("0.1", "1.1", "x", "0.333333")},
    };
    for (const auto& c : cases) {
        Esito o = dialogo(c.input);
        EXPECT_TRUE(o.ran) << c.input;
        EXPECT_EQ(o.a, c.a) << c.input;
        EXPECT_EQ(o.b, c.b) << c.input;
        EXPECT_EQ(o.h, c.h) << c.input;
        EXPECT_EQ(o.yesorno, c.yesorno) << c.input;
        EXPECT_EQ(o.intT, c.intT) << c.input;
        ASSERT_GE(o.out.size(), c.tail.size());
        EXPECT_EQ(o.out.substr(o.out.size() - c.tail.size()), c.tail) << c.input;
    }
}

TEST(IntegrationDialog, StepTooSmallToMoveTheAbscissaIsRefused) {
    Esito o = dialogo("1 2 100000000000000000 4503599627370496 10 2");
    EXPECT_EQ(o.out, kDomandaA + paginaB("1") + intestazione("1", "2") + kDomandaParti + kTroppeParti +
                         kDomandaParti + kTroppeParti + kDomandaParti + kDomandaTeorico +
                         riepilogo("1", "2", "x", "0.1"));
    EXPECT_EQ(o.h, 0.1);
}

// Adding h to an abscissa is rounded to the extended format and then to a double: just
// above half the spacing of doubles, the first rounding can land on the midpoint and the
// second round back to the abscissa.
TEST(IntegrationDialog, StepMustMoveTheCoarsestAbscissaAfterBothRoundings) {
    const struct {
        double a, b, h;
        bool fermo;
    } cases[] = {
        {1, 2, std::ldexp(1.0, -52), true},                      // half the spacing at 2
        {1, 2, std::ldexp(1.0, -52) * (1 + DBL_EPSILON), true},  // 2 + h lands on the midpoint
        {1, 2, std::ldexp(1.0, -52) + std::ldexp(1.0, -63), true},
        {1, 2, std::nextafter(std::ldexp(1.0, -52) + std::ldexp(1.0, -63), 1.0), false},
        {-2, -1, std::ldexp(1.0, -52), true},
        {-2, 1.5, std::nextafter(std::ldexp(1.0, -52) + std::ldexp(1.0, -63), 1.0), false},
        {0, 1, std::ldexp(1.0, -53), true},
        {0, 1, std::nextafter(std::ldexp(1.0, -53) + std::ldexp(1.0, -64), 1.0), false},
        {0, 1.5, 1e-300, true},
        {0, 1e-300, 1e-310, false},  // below the normal range
        {0, 1e-320, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passoFermo(c.a, c.b, c.h), c.fermo) << c.a << " " << c.b << " " << c.h;
        if (c.fermo) continue;
        // An accepted step moves every abscissa of the coarsest binade, odd and even.
        double M = std::fmax(std::fabs(c.a), std::fabs(c.b));
        for (double x = std::ldexp(1.0, std::ilogb(M)), k = 0; k < 4; ++k, x = std::nextafter(x, 10.0)) {
            EXPECT_NE(static_cast<double>(static_cast<long double>(x) + c.h), x);
            EXPECT_NE(static_cast<double>(static_cast<long double>(-x) + c.h), -x);
        }
    }
    // One number of parts that only the second rounding stops: h = 1 / (2^52 - 2^40).
    Esito o = dialogo("1 2 4502500115742720 10 2");
    EXPECT_EQ(o.out.substr(o.out.find(kDomandaParti)),
              kDomandaParti + kTroppeParti + kDomandaParti + kDomandaTeorico + riepilogo("1", "2", "x", "0.1"));
}

}  // namespace
