// One reduction step: the stretch chosen, its left-to-right value, the function applied
// and the field written back.
#include <cmath>
#include <gtest/gtest.h>

#include "evaluator/reduction_step.h"
#include "reference/evaluation.h"
#include "support/formula_text.h"

namespace {

// The reports reach the console at once, as in the dialog.
reference::SegnalazioniConsole dialogo;

struct CasoPasso {
    const char* text;
    double x;
    int16_t okBefore;
    const char* after;  // the text after the step; unchanged when err is set
    int16_t result;
    int16_t okAfter;
    int16_t err;
};

void controllaPasso(const CasoPasso& c) {
    char funz[kWorkSize];
    int16_t lung = mettiTesto(funz, c.text);
    int16_t err = 0, ok = c.okBefore;
    int16_t result = newton(err, funz, lung, c.x, ok, dialogo);
    EXPECT_EQ(leggiTesto(funz, lung), c.after) << c.text << " at " << c.x;
    EXPECT_EQ(lung, static_cast<int16_t>(std::strlen(c.after))) << c.text;
    EXPECT_EQ(result, c.result) << c.text << " at " << c.x;
    EXPECT_EQ(ok, c.okAfter) << c.text << " at " << c.x;
    EXPECT_EQ(err, c.err) << c.text << " at " << c.x;
}

TEST(ReductionStep, EvaluatesFromLeftToRightWithoutPrecedence) {
    const CasoPasso cases[] = {
        {"2+3*4", 0, 0, "20@000000", 1, 1, 0},
        {"x^2-4*x", 3, 0, "15@000000", 1, 1, 0},
        {"-x", 2, 0, "-2@000000", 1, 1, 0},  // the accumulator starts at 0
        {"5", 0, 0, "5@0000000", 1, 1, 0},
        {"2*x", 3, 0, "6@0000000", 1, 1, 0},
        {"x/4+1", 2, 0, "1.5@00000", 1, 1, 0},
        // The extra pass rewrites a field without changing it.
        {"20@000000", 0, 1, "20@000000", 0, 1, 0},
        {"0.9999997", 0, 1, "0.9999997", 0, 1, 0},
        // An operand that is a negative field.
        {"2--0.5@0000", 0, 1, "2.5@00000", 0, 1, 0},
        {"2^-2@000000", 0, 1, "0.25@0000", 0, 1, 0},
    };
    for (const CasoPasso& c : cases) controllaPasso(c);
}

TEST(ReductionStep, ReducesOneGroupAndTheNameInFrontOfIt) {
    const CasoPasso cases[] = {
        {"(2+3)^4", 0, 0, "5@0000000^4", 1, 1, 0},
        {"5@0000000^4", 0, 1, "625@00000", 0, 1, 0},
        {"sen(cos(x))+1", 0, 0, "sen(1@0000000)+1", 1, 0, 0},
        {"sen(1@0000000)+1", 0, 0, "0.8414709+1", 1, 1, 0},
        {"2+ln(x)", 10, 0, "2+2.3025850", 1, 1, 0},
        {"ln(x)", 10, 0, "2.3025850", 1, 1, 0},
        {"(x)+((x))", 7, 0, "(x)+(7@0000000)", 1, 0, 0},
        {"tan(x)*2", 1, 0, "1.5574077*2", 1, 1, 0},
        {"rad(x)", 4, 0, "2@0000000", 1, 1, 0},
        {"(x)", 2.5, 0, "2.5@00000", 1, 1, 0},
        {"(5@0000000)", 0, 0, "5@0000000", 1, 1, 0},
        {"x(x)", 3, 0, "x3@0000000", 1, 1, 0},
    };
    for (const CasoPasso& c : cases) controllaPasso(c);
}

TEST(ReductionStep, CalculationErrorsLeaveTheTextAsItWas) {
    const CasoPasso cases[] = {
        {"rad(x)", 0, 0, "rad(x)", 1, 0, 1},
        {"rad(x)", -1, 0, "rad(x)", 1, 0, 1},
        {"rad(x-5)+(x)", 1, 0, "rad(x-5)+(x)", 1, 0, 1},
        // Not finite, right where it happens.
        {"1/x", 0, 0, "1/x", 1, 1, 1},
        {"0/x", 0, 0, "0/x", 1, 1, 1},
        {"(1/x)*0", 0, 0, "(1/x)*0", 1, 0, 1},
        {"x*x*x", 1e200, 0, "x*x*x", 1, 1, 1},
        {"ln(x)", -1, 0, "ln(x)", 1, 0, 1},
        // Finite, but no field carries it.
        {"ln(x)", 0, 0, "ln(x)", 1, 0, 1},
        {"x^2", 40000, 0, "x^2", 1, 1, 1},
        {"-x", 123456789, 0, "-x", 1, 1, 1},
        {"x", 1e9, 1, "x", 0, 1, 1},
    };
    for (const CasoPasso& c : cases) controllaPasso(c);

    const CasoPasso carried[] = {
        {"x^2", 30000, 0, "900000000", 1, 1, 0},
        {"x^2", 0.001, 0, "0.0000010", 1, 1, 0},
        {"-x", 99999999, 0, "-99999999", 1, 1, 0},
        {"x*x/x", 40000, 0, "40000@000", 1, 1, 0},  // only what is written back must fit
    };
    for (const CasoPasso& c : carried) controllaPasso(c);
}

TEST(ReductionStep, ErrorFlagIsNeverCleared) {
    char funz[kWorkSize];
    int16_t lung = mettiTesto(funz, "x+1");
    int16_t err = 1, ok = 0;
    newton(err, funz, lung, 1, ok, dialogo);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(leggiTesto(funz, lung), "x+1");
}

}  // namespace
