// The scanning primitives: nesting depth, the group to reduce, its inside, the name in
// front of it.
#include <gtest/gtest.h>

#include "evaluator/primitives.h"
#include "support/formula_text.h"

namespace {

// The expected depth is also the depth handed to IndiceOpen, so a wrong result from detLVL cannot
// hide or cause a failure in the search for the group.
struct CasoProfondita {
    const char* text;
    int16_t depth;
    int16_t open;  // IndiceOpen with that depth
};

TEST(Primitives, DepthAndTheLeftmostInnermostGroup) {
    const CasoProfondita cases[] = {
        {"x+1", 0, 0},
        {"sen(x)", 1, 3},
        {"sen(x)+cos(x)", 1, 3},
        {"sen(cos(x))", 2, 7},
        {"sen(cos(x))+(x)", 2, 7},
        // The second "(" of the text is at 4, but it opens the outer group.
        {"(x)+((x))", 2, 5},
        {"((x)+(x))*((x))", 2, 1},
        {"(x)+((x)-(x))", 2, 5},
    };
    for (const CasoProfondita& c : cases) {
        char t[kWorkSize];
        int16_t lung = mettiTesto(t, c.text);
        EXPECT_EQ(detLVL(t, lung), c.depth) << c.text;
        // At depth 0 the expected index is 0, which is also the index of a "(" that opens the
        // text: the index alone does not tell whether a group was found.
        EXPECT_EQ(IndiceOpen(t, c.depth, lung), c.open) << c.text;
    }
}

TEST(Primitives, NothingAtTheLengthIsRead) {
    // The formula buffer keeps the characters of refused tokens behind the length.
    char f[kFormulaSize];
    int16_t lung = mettiTesto(f, "(x)+((x)");
    f[lung] = ')';
    EXPECT_EQ(detLVL(f, 3), 1);
    f[3] = '(';
    EXPECT_EQ(detLVL(f, 3), 1);
    // The first "(" sits at index 3, exactly the length passed: reading one character too many
    // would give depth 1 instead of 0.
    mettiTesto(f, "x+1((");
    EXPECT_EQ(detLVL(f, 3), 0);
    EXPECT_EQ(IndiceOpen(f, 1, 3), 0);
    mettiTesto(f, "(x)+1)");
    // The search starts at 3 and the next ")" is at index 5, equal to the length, so it must not
    // be found.
    EXPECT_EQ(IndiceClose(f, 3, 5), 0);
    char w[kWorkSize];
    mettiTesto(w, "sen(x)");
    EXPECT_EQ(contrArg(1, w), 0);  // no name fits in front of position 1
}

TEST(Primitives, ClosingParenthesis) {
    char t[kWorkSize];
    int16_t lung = mettiTesto(t, "(x)+((x))");
    // From 5, the innermost "(", the first ")" met is at 7; the one at 8 closes the outer group.
    EXPECT_EQ(IndiceClose(t, 5, lung), 7);
    EXPECT_EQ(IndiceClose(t, 0, lung), 2);
    EXPECT_EQ(IndiceClose(t, 9, lung), 0);
    lung = mettiTesto(t, "(x)+1");
    // The only ")" is at 2, before the start, and the search does not go back for it.
    EXPECT_EQ(IndiceClose(t, 3, lung), 0);
}

TEST(Primitives, GroupInsideLeavesTheRestOfTheBuffer) {
    struct {
        const char* text;
        int16_t iOp, iCl;
        const char* inside;
    } cases[] = {
        {"sen(x)", 3, 5, "x"},
        {"2^(x+1)", 2, 6, "x+1"},
        {"(5@0000000)", 0, 10, "5@0000000"},
        {"x)", 1, 1, ""},
    };
    for (const auto& c : cases) {
        char f[kWorkSize], studio[kWorkSize];
        mettiTesto(f, c.text);
        azzVet(studio);
        // Starting from -1 shows that creaStu sets the length itself, even to 0 when there is
        // nothing inside. For "2^(x+1)" it is 6 - 2 - 1 = 3.
        int16_t l = -1;
        creaStu(studio, l, c.iOp, c.iCl, f);
        EXPECT_EQ(l, static_cast<int16_t>(std::strlen(c.inside))) << c.text;
        EXPECT_EQ(leggiTesto(studio, l), c.inside);
        for (int16_t k = l; k < kWorkSize; ++k) ASSERT_EQ(studio[k], ' ') << c.text << " at " << k;
    }
}

// Code 0 means that no function name ends right before the "(", whether an operator, a variable, a
// ")" or nothing stands there.
TEST(Primitives, FunctionNameInFrontOfTheParenthesis) {
    struct {
        const char* text;
        int16_t iOp, code;
    } cases[] = {
        {"ln(x)", 2, 1}, {"2/tan(x)", 5, 2}, {"sen(x)", 3, 3},  {"cos(x)", 3, 4}, {"rad(x)", 3, 5}, {"(x)", 0, 0},
        {"-(x)", 1, 0},  {"x^(x)", 2, 0},    {"2+ln(x)", 4, 1}, {"x(x)", 1, 0},   {"(x)(x)", 3, 0},
    };
    for (const auto& c : cases) {
        char f[kWorkSize];
        mettiTesto(f, c.text);
        EXPECT_EQ(contrArg(c.iOp, f), c.code) << c.text;
    }
}

TEST(Primitives, BlankingAndCopying) {
    char f[kFormulaSize];
    for (char& c : f) c = 'q';
    azzVet(f);
    for (char c : f) ASSERT_EQ(c, ' ');

    char from[kFormulaSize], to[kWorkSize];
    mettiTesto(from, "sen(x)+1");
    for (char& c : to) c = '#';
    // A count of zero or below must copy nothing, so every '#' survives.
    copyVet(from, to, 0);
    copyVet(from, to, -3);
    for (char c : to) ASSERT_EQ(c, '#');
    copyVet(from, to, 4);
    EXPECT_EQ(leggiTesto(to, 6), "sen(##");
    for (int16_t k = 4; k < kWorkSize; ++k) ASSERT_EQ(to[k], '#');
    // A length beyond either array copies only what both hold.
    copyVet(from, to, 500);
    EXPECT_EQ(leggiTesto(to, 8), "sen(x)+1");
    // This is the first index past the end of the source array; the mark still there shows that
    // the copy stopped at the smaller size.
    EXPECT_EQ(to[kFormulaSize], '#');
}

}  // namespace
