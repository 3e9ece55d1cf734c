// Numbers inside the text: the nine-character field, the reader and the splice.
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "evaluator/number_fields.h"
#include "support/formula_text.h"

namespace {

std::string campoDi(double v) {
    char f[kFieldSize];
    trasNS(f, v);
    return leggiTesto(f, kFieldSize);
}

TEST(NumberField, IsPercentNineGCutToNineCharacters) {
    struct {
        double value;
        const char* field;
    } cases[] = {
        {5, "5@0000000"},
        {20, "20@000000"},
        {1.5, "1.5@00000"},
        {-2, "-2@000000"},
        {-0.5, "-0.5@0000"},
        {0, "0@0000000"},
        {1000000, "1000000@0"},
        {0.0001, "0.0001@00"},
        {123456789, "123456789"},
        {0.0001234, "0.0001234"},
        {1.0 / 3, "0.3333333"},
        {2.0 / 3, "0.6666666"},  // cut, not rounded
        {std::sin(1.0), "0.8414709"},
        {-std::sin(1.0), "-0.841470"},
        {std::pow(2.0, 1.5), "2.8284271"},
        {std::log(10.0), "2.3025850"},
        {123456.789, "123456.78"},
        {12345678.9, "12345678."},
        {-12345678.9, "-12345678"},
        {999999999.4, "999999999"},
        // Below 1e-4 "%.9g" would write an exponent that the reader stops at: these are
        // written in fixed notation, seven decimals (six when negative).
        {1e-6, "0.0000010"},
        {-1e-6, "-0.000001"},
        {0.00005, "0.0000500"},
        {0.0000999, "0.0000999"},
        {1e-12, "0.0000000"},
        {-1e-12, "-0.000000"},
        {DBL_MIN, "0.0000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(campoDi(c.value), c.field) << c.value;
}

TEST(NumberField, ValuesItCannotCarry) {
    struct {
        double value;
        int16_t out;
    } cases[] = {
        {0, 0},
        {999999999, 0},
        {999999999.4999999, 0},
        {999999999.5, 1},  // rounds to 1e+09
        {1e9, 1},
        {1.6e9, 1},
        {-1e9, 1},
        {DBL_MAX, 1},
        {-DBL_MAX, 1},
        {std::numeric_limits<double>::infinity(), 1},
        {-std::numeric_limits<double>::infinity(), 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        // The cut would drop a digit in front of the point and read ten times smaller.
        {-123456789, 1},
        {-100000000, 1},
        {-99999999.96, 1},  // rounds to -100000000
        {-99999999.94, 0},
        {-99999999.5, 0},
        {-99999999, 0},
        {-12345678.9, 0},
        {1e-6, 0},
        {-1e-300, 0},
        {900000000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fuoriCampo(c.value), c.out) << c.value;
}

TEST(NumberReader, ReadsTheFirstCharacterAndTheRunOfDigitsAndPoints) {
    struct {
        const char* text;
        int16_t inizio;
        double value;
        int16_t aus;
    } cases[] = {
        {"12+3", 0, 12, 2},        {"0.3333333/3", 0, 0.3333333, 9}, {"1.5@00000", 0, 1.5, 3},
        {"2^-2@000000", 2, -2, 4}, {"12345678.", 0, 12345678, 9},    {"0.0000010", 0, 1e-6, 9},
        {"3*x", 2, 0, 3},  // a text that is no number reads as 0
        {"1e5", 0, 1, 1},  // the reader knows no exponent
        {"0.50.25", 0, 0.5, 7},    {"-0.841470+1", 0, -0.84147, 9},
    };
    for (const auto& c : cases) {
        char studio[kWorkSize];
        mettiTesto(studio, c.text);
        char before[kWorkSize];
        std::memcpy(before, studio, sizeof studio);
        int16_t aus = -1;
        EXPECT_EQ(Cifra(studio, c.inizio, aus), c.value) << c.text;
        EXPECT_EQ(aus, c.aus) << c.text;
        EXPECT_EQ(std::memcmp(before, studio, sizeof studio), 0) << c.text;
    }
}

TEST(NumberReader, LongestRunFitsItsScratchText) {
    // Sixteen fields without filler side by side, as "(x)(x)..." leaves them.
    std::string run;
    for (int k = 0; k < 16; ++k) run += "123456789";
    char studio[kWorkSize];
    mettiTesto(studio, run + "+1");
    int16_t aus = 0;
    EXPECT_EQ(Cifra(studio, 0, aus), std::strtod(run.c_str(), nullptr));
    EXPECT_EQ(aus, 144);
}

TEST(Splice, ReplacesTheStretchAndMovesTheTail) {
    struct {
        const char* text;
        double value;
        int16_t op, cl;
        const char* after;
    } cases[] = {
        {"(2+3)^4", 5, 0, 4, "5@0000000^4"},
        {"2-sen(x)+1", std::sin(1.0), 2, 7, "2-0.8414709+1"},
        {"2+3*4", 20, 0, 4, "20@000000"},
        {"(0.5403023^2)+(0.8414709^2)", 0.2919265753, 0, 12, "0.2919265+(0.8414709^2)"},
        {"0.2919265+0.8414709^2+x*x-2", 1, 0, 26, "1@0000000"},
        {"x+ln(x)", 2.302585093, 2, 6, "x+2.3025850"},
    };
    for (const auto& c : cases) {
        char f[kWorkSize];
        int16_t lung = mettiTesto(f, c.text);
        f[lung] = '#';  // behind the text: overwritten only when the text grows over it
        f5funz(f, c.value, c.op, c.cl, lung);
        EXPECT_EQ(lung, static_cast<int16_t>(std::strlen(c.after))) << c.text;
        EXPECT_EQ(leggiTesto(f, lung), c.after);
    }
}

}  // namespace
