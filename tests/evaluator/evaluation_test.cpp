// The evaluation driver: the worked evaluations step by step, the calculation error and
// its report, and random accepted formulas (the key waits: key_waits_test.cpp).
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "evaluator/evaluation.h"
#include "evaluator/reduction_step.h"
#include "reference/evaluation.h"
#include "support/console_capture.h"
#include "support/formula.h"
#include "support/formula_generator.h"
#include "support/formula_text.h"

namespace {

// The reports reach the console at once, as in the dialog.
reference::SegnalazioniConsole dialogo;

// Byte 0x8A is the accented e of the DOS code pages 437 and 850. A hex escape takes in every hex
// digit that follows, so the space after it is what ends it.
const char kErrore[] = "Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n";

// What one call of newton must leave behind: the rewritten text, its new length, the returned
// value and the ok flag. In these tables a returned 0 marks the last call.
struct Passo {
    const char* after;
    int16_t lung;
    int16_t result;
    // Set to 1 in the rows whose text has no parentheses left, even with an operation still to do:
    // 0.2919265+0.7080732 already has ok 1, while 0.2919265+(0.8414709^2) has 0.
    int16_t ok;
};

struct Svolto {
    const char* formula;
    double x;
    std::vector<Passo> steps;
    double value;  // what fx reads
};

// A formula buffer holding text, the rest blank.
TEST(Evaluation, WorkedEvaluationsStepByStep) {
    // Operators apply from left to right without precedence: 2+3*4 is 5*4 = 20, and x^2-4*x at 3
    // is (9-4)*3 = 15. Each result is written back as nine characters, with @ where a whole number
    // would have its point, and cut rather than rounded: 0.123456789 becomes 0.1234567. The cuts
    // add up, so cos^2+sen^2 at 1 ends at 0.9999997 and not 1.
    const Svolto cases[] = {
        {"2+3*4", 0, {{"20@000000", 9, 1, 1}, {"20@000000", 9, 0, 1}}, 20},
        {"(2+3)*4", 0, {{"5@0000000*4", 11, 1, 1}, {"20@000000", 9, 0, 1}}, 20},
        {"sen(x)", 1, {{"0.8414709", 9, 1, 1}, {"0.8414709", 9, 0, 1}}, 0.8414709},
        {"2^(x+1)", 2, {{"2^3@0000000", 11, 1, 1}, {"8@0000000", 9, 0, 1}}, 8},
        {"2^(x+1)", 0.5, {{"2^1.5@00000", 11, 1, 1}, {"2.8284271", 9, 0, 1}}, 2.8284271},
        {"(cos(x)^2)+(sen(x)^2)",
         1,
         {{"(0.5403023^2)+(sen(x)^2)", 24, 2, 0},
          {"(0.5403023^2)+(0.8414709^2)", 27, 1, 0},
          {"0.2919265+(0.8414709^2)", 23, 1, 0},
          {"0.2919265+0.7080732", 19, 1, 1},
          {"0.9999997", 9, 0, 1}},
         0.9999997},
        {"5", 0, {{"5@0000000", 9, 1, 1}, {"5@0000000", 9, 0, 1}}, 5},
        {"x", 0.123456789, {{"0.1234567", 9, 1, 1}, {"0.1234567", 9, 0, 1}}, 0.1234567},
        {"x^2-4*x", 3, {{"15@000000", 9, 1, 1}, {"15@000000", 9, 0, 1}}, 15},
    };
    ConsoleCapture console;
    for (const Svolto& c : cases) {
        // newton rewrites this buffer in place, and the text can grow: (2+3)*4 has 7 characters
        // and becomes 5@0000000*4 with 11. Hence the working size.
        char funz[kWorkSize];
        int16_t lung = mettiTesto(funz, c.formula);
        // Declared outside the loop over the steps because newton takes them by reference and each
        // call goes on from the state the last one left.
        int16_t err = 0, ok = 0;
        for (const Passo& s : c.steps) {
            int16_t result = newton(err, funz, lung, c.x, ok, dialogo);
            EXPECT_EQ(leggiTesto(funz, lung), s.after) << c.formula << " at " << c.x;
            EXPECT_EQ(lung, s.lung) << s.after;
            EXPECT_EQ(result, s.result) << s.after;
            EXPECT_EQ(ok, s.ok) << s.after;
            EXPECT_EQ(err, 0) << s.after;
        }
        // fx needs the formula afresh, since funz now holds only the reduced text. The comparison
        // can be exact because the expected value is the number written in the final field.
        Formula f(c.formula);
        EXPECT_EQ(fx(f.funzione, f.lung, c.x, dialogo), c.value) << c.formula << " at " << c.x;
    }
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

// At x = 1 the operand is 1-5 = -4. newton then sets err, leaves text and length as they were and
// still returns 1, so a caller looping on the result must test err too. Through fx the same
// failure becomes the value 0 and one message.
TEST(Evaluation, RadOfAValueNotAboveZero) {
    char funz[kWorkSize];
    int16_t lung = mettiTesto(funz, "rad(x-5)");
    int16_t err = 0, ok = 0;
    EXPECT_EQ(newton(err, funz, lung, 1, ok, dialogo), 1);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(leggiTesto(funz, lung), "rad(x-5)");

    ConsoleCapture console;
    Formula f("rad(x-5)");
    EXPECT_EQ(fx(f.funzione, f.lung, 1, dialogo), 0.0);
    EXPECT_EQ(console.out(), kErrore);

    // Nothing is carried from one call to the next.
    Formula r("rad(x)");
    // Zero is refused as well as negative operands: the root of 0 is reported as an error, and the
    // 0.0 returned is the value of a failure.
    EXPECT_EQ(fx(r.funzione, r.lung, 0, dialogo), 0.0);
    EXPECT_EQ(console.out(), kErrore);
    EXPECT_EQ(fx(r.funzione, r.lung, 4, dialogo), 2.0);
    // Empty because reading the capture also clears it: the message of the call at 0 was consumed
    // by the read before.
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

TEST(Evaluation, CalculationErrorsAreReportedOnceEach) {
    struct {
        const char* formula;
        double x;
        const char* err;  // the mathematical function's own report, written first
    } cases[] = {
        {"1/x", 0, ""},
        {"x/(x-x)", 0, ""},
        {"ln(x)", 0, "log: SING error\n"},
        {"ln(x)", -1, "log: DOMAIN error\n"},
        {"x^(0-1)", 0, "pow: DOMAIN error\n"},
        {"x^(1/2)", -4, "pow: DOMAIN error\n"},
        {"x^x", 1000, "pow: OVERFLOW error\n"},
        {"x^2", 40000, ""},
        {"x*x*x*x", 1e100, ""},
        {"sen(x)", 1e20, ""},
        {"-x", 123456789, ""},
        {"rad(x)", -1, ""},
    };
    // The rows with an empty err fail without a mathematical function reporting anything, as in a
    // division by 0 or a result too wide for its field: 40000^2 has ten digits, and -123456789
    // takes ten characters. Comparing the whole output with kErrore also proves that it was
    // written just once.
    for (const auto& c : cases) {
        ConsoleCapture console;
        Formula f(c.formula);
        EXPECT_EQ(fx(f.funzione, f.lung, c.x, dialogo), 0.0) << c.formula << " at " << c.x;
        EXPECT_EQ(console.out(), kErrore) << c.formula << " at " << c.x;
        EXPECT_EQ(console.err(), c.err) << c.formula << " at " << c.x;
    }

    // With both streams merged into one, the order of the two messages becomes visible, which
    // separate captures can't show.
    ConsoleCapture merged({.merge = true});
    Formula f("ln(x)");
    fx(f.funzione, f.lung, 0, dialogo);
    EXPECT_EQ(merged.out(), std::string("log: SING error\n") + kErrore);
}

TEST(Evaluation, EachReportSaysInWordsWhatTheFunctionCouldNotCompute) {
    // The dialog's text, and the words of a summary; pow's three domain errors, which
    // share the text, each with their own.
    const struct {
        const char* formula;
        double x;
        const char* testo;
        const char* cosa;
    } casi[] = {
        {"ln(x)", 0, "log: SING error\n", "il logaritmo di 0"},
        {"ln(x)", -1, "log: DOMAIN error\n", "il logaritmo di un numero negativo"},
        {"x^0", 0, "pow: DOMAIN error\n", "0 elevato a 0"},
        {"x^(0-1)", 0, "pow: DOMAIN error\n", "0 elevato a un esponente negativo"},
        {"x^(1/2)", -4, "pow: DOMAIN error\n", "un numero negativo elevato a un esponente non intero"},
        {"x^x", 1000, "pow: OVERFLOW error\n", "una potenza oltre il pi\x97 grande numero dei double"},
    };
    for (const auto& c : casi) {
        // A fresh counter for each case, so that funzioni and prima belong to this evaluation
        // alone.
        SegnalazioniContate conta;
        const Formula f(c.formula);
        fx(f.funzione, f.lung, c.x, conta);
        ASSERT_EQ(conta.funzioni, 1) << c.formula;
        EXPECT_STREQ(conta.prima, c.testo);
        // The lookup goes by the identity of the text, not its characters, since equal pow texts
        // must give different words. prima therefore has to hold the very pointer that was
        // reported; a copy would not be recognised.
        EXPECT_STREQ(cosaSegnalata(conta.prima), c.cosa) << c.formula << " at " << c.x;
    }
    EXPECT_EQ(cosaSegnalata("log: SING error\n"), nullptr) << "a text of the same characters is no report";
}

// The limits of nine characters: -99999999 just fits, sign included. Groups side by side are not
// multiplied: sixteen factors of 0.5 plus 1 would give about 1.000015, but the value is 0.5+1 =
// 1.5.
TEST(Evaluation, ValuesAtTheEdgesOfTheField) {
    struct {
        const char* formula;
        double x;
        double value;
    } cases[] = {
        {"x^2", 0.001, 1e-6},  // through the field 0.0000010
        {"x^2", 30000, 900000000},
        {"x*x", 1e-6, 0},  // 1e-12 in the field 0.0000000
        {"(x*1000)/1000", 0.00005, 0.00005},
        {"-x", 99999999, -99999999},
        {"(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)+1", 0.5, 1.5},
    };
    ConsoleCapture console;
    for (const auto& c : cases) {
        Formula f(c.formula);
        EXPECT_EQ(fx(f.funzione, f.lung, c.x, dialogo), c.value) << c.formula << " at " << c.x;
    }
    EXPECT_EQ(console.out(), "");
}

TEST(Evaluation, LongestTextFitsTheWorkingBuffers) {
    // Sixteen groups of three characters side by side grow the most: 16 * 9 + 2.
    const std::string formula = "(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)+1";
    ASSERT_EQ(formula.size(), 50u);
    char funz[kWorkSize];
    int16_t lung = mettiTesto(funz, formula);
    // longest starts from the initial length, then follows each step. The test of err is needed
    // because a failing call also returns nonzero and the loop would not end.
    int16_t err = 0, ok = 0, longest = lung;
    while (newton(err, funz, lung, -0.25, ok, dialogo) != 0 && err == 0) longest = std::max(longest, lung);
    // Tells the two ways out of the loop apart: it must have ended on a returned 0, not on an
    // error.
    EXPECT_EQ(err, 0);
    EXPECT_EQ(longest, kLongestText);
    // Each field begins with its "-", which reads as a subtraction: 16 * -0.25 + 1.
    EXPECT_EQ(leggiTesto(funz, lung), "-3@000000");
}

TEST(Evaluation, RandomFormulasStayInsideTheirBuffers) {
    // Fixed seeds for the formulas and the abscissas, so that a failure can be repeated.
    GeneratoreFormule generator(20240611);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double fixed[] = {0, 1, -1, 0.5, 2, 3.14159265, 1e-5, -1e-7, 12345.678, 99999999, 1e9};
    ConsoleCapture console;
    int errors = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string formula = generator.next();
        ASSERT_LE(formula.size(), 50u);
        for (int k = 0; k < 4; ++k) {
            // The first abscissa of each formula cycles through the fixed list; the other three
            // have a random sign and a scale from 10^-6 to 10^6. The cast to int comes before the
            // subtraction, which in unsigned arithmetic would wrap below 0.
            const double x = k == 0 ? fixed[n % (sizeof fixed / sizeof fixed[0])]
                                    : unit(rng) * std::pow(10.0, static_cast<int>(rng() % 13) - 6);
            Formula f(formula);
            // Behind the length: what refused tokens may have left there.
            for (int16_t p = f.lung; p < kFormulaSize; ++p) f.funzione[p] = "(()x9+"[p % 6];
            // The copy covers the whole buffer, the filler behind the length included, so a write
            // anywhere in it shows up.
            char before[kFormulaSize];
            std::memcpy(before, f.funzione, sizeof before);
            const double value = fx(f.funzione, f.lung, x, dialogo);
            ASSERT_EQ(std::memcmp(before, f.funzione, sizeof before), 0) << formula;
            // Holds for failing evaluations too, since those return 0.
            ASSERT_TRUE(std::isfinite(value)) << formula << " at " << x;

            Formula plain(formula);
            const double again = fx(plain.funzione, plain.lung, x, dialogo);
            // Same formula without the filler: equal results show that nothing behind the length
            // is read into the value. Comparing bytes also tells 0 from -0, which == would not.
            ASSERT_EQ(std::memcmp(&value, &again, sizeof value), 0) << formula << " at " << x;
        }
        const std::string out = console.out();
        for (std::size_t p = out.find(kErrore); p != std::string::npos; p = out.find(kErrore, p + 1)) ++errors;
        // Read only to empty the capture; reports from the mathematical functions are expected
        // here and not checked.
        console.err();
    }
    // The generator reaches both ends: evaluations that fail and evaluations that do not.
    EXPECT_GT(errors, 0);
    // Each of the 3000 * 4 samples is evaluated twice, with filler and without, so 24000 messages
    // would mean that every evaluation had failed.
    EXPECT_LT(errors, 3000 * 4 * 2);
}

}  // namespace
