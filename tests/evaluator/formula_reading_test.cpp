// The reading of a formula in full parentheses, held to the evaluator itself: the reading
// typed back as a formula gives the same values, and the usual reading, written as
// suggested, is read as the usual reading.
#include "evaluator/formula_reading.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "evaluator/evaluation.h"
#include "support/formula.h"

namespace {

// A formula as the entry leaves it in the buffer: the tokens' texts one after the other.
Formula formulaDa(const char* testo) { return Formula(testo); }

const struct {
    const char* formula;
    const char* letta;
    const char* usuale;  // "" where the two readings agree
    const char* scrivere;
} kLetture[] = {
    {"1+x^2", "((1+x)^2)", "(1+(x^2))", "1+(x^2)"},
    {"2*x^2", "((2*x)^2)", "(2*(x^2))", "2*(x^2)"},
    {"1/(x-1/2)", "(1/((x-1)/2))", "(1/(x-(1/2)))", "1/(x-(1/2))"},
    {"-x^2+1", "(((0-x)^2)+1)", "((0-(x^2))+1)", "-(x^2)+1"},
    {"x^3^2", "((x^3)^2)", "(x^(3^2))", "x^(3^2)"},
    {"x-1-2/x^3", "((((x-1)-2)/x)^3)", "((x-1)-(2/(x^3)))", "x-1-(2/(x^3))"},
    {"x+2*sen(x-1/x)", "((x+2)*sen((x-1)/x))", "(x+(2*sen(x-(1/x))))", "x+(2*sen(x-(1/x)))"},
    {"1+(x^2)", "(1+(x^2))", "", ""},
    {"-2*x-10", "(((0-2)*x)-10)", "", ""},
    {"(cos(x)^2)+(sen(x)^2)", "((cos(x)^2)+(sen(x)^2))", "", ""},
    {"ln(rad(x))", "ln(rad(x))", "", ""},
    {"((x))", "x", "", ""},
    {"12", "12", "", ""},
};

TEST(FormulaReading, WritesBothReadingsInFullParentheses) {
    for (const auto& c : kLetture) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l)) << c.formula;
        EXPECT_STREQ(l.letta, c.letta) << c.formula;
        EXPECT_STREQ(l.usuale, *c.usuale != '\0' ? c.usuale : c.letta) << c.formula;
        if (*c.scrivere != '\0') {
            EXPECT_STREQ(l.scrivere, c.scrivere) << c.formula;
        }
    }
}

TEST(FormulaReading, TellsWhetherTheFormulaLeavesParenthesesToTheEvaluator) {
    const struct {
        const char* formula;
        bool implicita;
    } casi[] = {{"x^2", false},      {"1+(x^2)", false},  {"(cos(x)^2)+(sen(x)^2)", false},
                {"sen(x+1)", false}, {"1+x^2", true},     {"-2*x-10", true},
                {"((x))", true},     {"sen(x+1-x)", true}};
    for (const auto& c : casi) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
        EXPECT_EQ(l.implicita, c.implicita) << c.formula;
    }
}

TEST(FormulaReading, TheReadingTypedBackGivesTheEvaluatorsValues) {
    // Abscissas whose intermediate values fit a number field: the parentheses of the
    // reading then round nothing the evaluator would not.
    const double kAscisse[] = {-3, -1, 0.5, 2, 3};
    for (const auto& c : kLetture) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
        Formula letta = formulaDa(l.letta);
        for (double x : kAscisse) {
            int16_t err = 0, errLetta = 0;
            SegnalazioniContate conta, contaLetta;
            double v = fxSilenzioso(f.funzione, f.lung, x, err, conta);
            EXPECT_EQ(fxSilenzioso(letta.funzione, letta.lung, x, errLetta, contaLetta), v)
                << c.formula << " at " << x;
            EXPECT_EQ(errLetta, err);
            EXPECT_EQ(contaLetta.funzioni, conta.funzioni);
        }
    }
}

TEST(FormulaReading, TheSuggestedWritingIsReadAsTheUsualReading) {
    for (const auto& c : kLetture) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
        Formula scritta = formulaDa(l.scrivere);
        LetturaFormula ls;
        ASSERT_TRUE(leggiLettura(scritta.funzione, scritta.lung, ls)) << l.scrivere;
        EXPECT_STREQ(ls.letta, l.usuale) << c.formula;
    }
}

TEST(FormulaReading, OperandsSideBySideHaveNoReading) {
    // "x(" and ")(" are accepted by the entry; the evaluator's result then depends on
    // the sign of the group's value, which no parentheses can say.
    for (const char* formula : {"x(x-2)", "(x+1)(x-1)", "sen(x)(x)", "1+x(2)"}) {
        Formula f = formulaDa(formula);
        LetturaFormula l;
        EXPECT_FALSE(leggiLettura(f.funzione, f.lung, l)) << formula;
    }
}

}  // namespace
