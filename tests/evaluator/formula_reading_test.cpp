// The readings of a formula: the evaluator's order, marked where it is the evaluator's
// choice, and the usual reading, written as suggested, read by the evaluator as the usual
// reading. The random formulas of the entry: cli/reading_property_test.cpp.
#include "evaluator/formula_reading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "evaluator/evaluation.h"
#include "support/formula.h"

namespace {

// A formula as the entry leaves it in the buffer: the tokens' texts one after the other.
Formula formulaDa(const std::string& testo) { return Formula(testo); }

const struct {
    const char* formula;
    const char* ordine;
    const char* usuale;    // "" where the two readings agree
    const char* scrivere;  // likewise
} kLetture[] = {
    {"1+x^2", "[1+x]^2", "(1+(x^2))", "1+(x^2)"},
    {"2*x^2", "[2*x]^2", "(2*(x^2))", "2*(x^2)"},
    {"1/(x-1/2)", "1/([x-1]/2)", "(1/(x-(1/2)))", "1/(x-(1/2))"},
    {"-x^2+1", "[[-x]^2]+1", "((0-(x^2))+1)", "-(x^2)+1"},
    {"x^3^2", "[x^3]^2", "(x^(3^2))", "x^(3^2)"},
    {"x-1-2/x^3", "[[[x-1]-2]/x]^3", "((x-1)-(2/(x^3)))", "x-1-(2/(x^3))"},
    {"x+2*sen(x-1/x)", "[x+2]*sen([x-1]/x)", "(x+(2*sen(x-(1/x))))", "x+(2*sen(x-(1/x)))"},
    // The formula's own groups stay: x^ln( is no formula the entry takes.
    {"-x^(ln(x))", "[-x]^(ln(x))", "(0-(x^ln(x)))", "-(x^(ln(x)))"},
    {"2*(x+1)^2", "[2*(x+1)]^2", "(2*((x+1)^2))", "2*((x+1)^2)"},
    {"1+(x^2)", "1+(x^2)", "", ""},
    {"-2*x-10", "[[-2]*x]-10", "", ""},
    {"(cos(x)^2)+(sen(x)^2)", "(cos(x)^2)+(sen(x)^2)", "", ""},
    {"ln(rad(x))", "ln(rad(x))", "", ""},
    {"((x))", "((x))", "", ""},
    {"(x+1)", "(x+1)", "", ""},
    {"12", "12", "", ""},
};

TEST(FormulaReading, TheEvaluatorsOrderAndTheUsualReading) {
    for (const auto& c : kLetture) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l)) << c.formula;
        EXPECT_STREQ(l.ordine, c.ordine) << c.formula;
        EXPECT_EQ(l.lasciaOrdine, std::strchr(c.ordine, '[') != nullptr) << c.formula;
        if (*c.usuale != '\0') {
            EXPECT_STREQ(l.usuale, c.usuale) << c.formula;
            EXPECT_STRNE(l.piena, l.usuale) << c.formula;
            EXPECT_STREQ(l.scrivere, c.scrivere) << c.formula;
        } else {
            EXPECT_STREQ(l.piena, l.usuale) << c.formula;
        }
    }
}

TEST(FormulaReading, TheOrderWithItsBracketsAsParenthesesIsTheEvaluatorsReading) {
    // [ ] marks exactly what the evaluator computes first: made parentheses, it changes
    // the digits (each group is cut to nine characters) but not the operations.
    for (const auto& c : kLetture) {
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
        std::string tonde = l.ordine;
        std::replace(tonde.begin(), tonde.end(), '[', '(');
        std::replace(tonde.begin(), tonde.end(), ']', ')');
        Formula g = formulaDa(tonde);
        LetturaFormula lg;
        ASSERT_TRUE(leggiLettura(g.funzione, g.lung, lg)) << tonde;
        EXPECT_STREQ(lg.piena, l.piena) << c.formula;
    }
}

TEST(FormulaReading, TheSuggestedWritingIsReadAsTheUsualReading) {
    for (const auto& c : kLetture) {
        if (*c.scrivere == '\0') continue;
        Formula f = formulaDa(c.formula);
        LetturaFormula l;
        ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
        Formula scritta = formulaDa(l.scrivere);
        LetturaFormula ls;
        ASSERT_TRUE(leggiLettura(scritta.funzione, scritta.lung, ls)) << l.scrivere;
        EXPECT_STREQ(ls.piena, l.usuale) << c.formula;
        EXPECT_STREQ(ls.piena, ls.usuale) << "written so, the usual reading leaves the evaluator no choice";
    }
}

TEST(FormulaReading, NoSuggestionPastTheFiftyPositions) {
    // Powers taken from the right: the 15 pairs of parentheses of the usual reading make
    // 65 characters of 35.
    std::string testo = "x";
    for (int k = 0; k < 16; ++k) testo += "^2";
    testo += "+1";
    Formula f = formulaDa(testo);
    LetturaFormula l;
    ASSERT_TRUE(leggiLettura(f.funzione, f.lung, l));
    EXPECT_STRNE(l.piena, l.usuale);
    EXPECT_STREQ(l.scrivere, "");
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
