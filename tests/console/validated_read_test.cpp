// The form check of typed words and their two values.
#include <cstring>
#include <gtest/gtest.h>

#include "console/validated_read.h"

namespace {

// Checks which typed words ctrl accepts and which integer and double the accepted ones give.
// carica copies each table word into a full-size buffer, ctrl judges it, and the two value
// functions are called just where acceptance is expected.
struct Parola {
    const char* text;
    int16_t ctrl;
    int16_t intero;
    double reale;
};

// Taking the array by reference keeps sizeof Input the whole buffer; with a pointer, memset would
// fill a few bytes only.
void carica(char (&Input)[kInputSize], const char* text) {
    std::memset(Input, 'Z', sizeof Input);  // anything behind the NUL must not matter
    std::strcpy(Input, text);
}

// The integer keeps the low 16 bits, the double the full value: 40000 gives 40000 - 65536 = -25536
// beside 40000.0.
TEST(Ctrl, AcceptsPlainDecimalsAndGivesTheirValues) {
    // clang-format off
    const Parola words[] = {
        {"0", 0, 0, 0},          {"007", 0, 7, 7},         {"12", 0, 12, 12},       {"3.5", 0, 3, 3.5},
        {"0.25", 0, 0, 0.25},    {"2.7", 0, 2, 2.7},       {"+3", 0, 3, 3},         {"-7", 0, -7, -7},
        {"-1.5", 0, -1, -1.5},   {"-1.", 0, -1, -1},       {"+0.", 0, 0, 0},        {"65537", 0, 1, 65537},
        {"40000", 0, -25536, 40000}, {"-65535", 0, 1, -65535}, {"4.9", 0, 4, 4.9},   {"-4.", 0, -4, -4},
    };
    // clang-format on
    char Input[kInputSize];
    for (const Parola& w : words) {
        carica(Input, w.text);
        EXPECT_EQ(ctrl(Input), kAccettato) << w.text;
        EXPECT_EQ(valoreIntero(Input), w.intero) << w.text;
        EXPECT_EQ(valoreDouble(Input), w.reale) << w.text;
    }
}

// A closing point needs a sign before the digits: "-1." is accepted above, "1." is refused here.
TEST(Ctrl, RefusesEverythingElse) {
    const char* refused[] = {"1.", "12.", ".5",  "1..5",   "1.2.3", "12a", "1e5", "1,5", "", "+",
                             "-",  "-.5", "+.5", "-1.2.3", "--1",   "+-1", "1+2", "abc", "x"};
    char Input[kInputSize];
    for (const char* w : refused) {
        carica(Input, w);
        EXPECT_EQ(ctrl(Input), kRifiutato) << '"' << w << '"';
    }
}

TEST(Ctrl, LongestWordIsAcceptedWithoutOverflow) {
    char Input[kInputSize];
    std::memset(Input, '9', 49);
    Input[49] = '\0';
    EXPECT_EQ(ctrl(Input), kAccettato);
    // 10^49 - 1 is -1 modulo 65536.
    EXPECT_EQ(valoreIntero(Input), -1);
    // Doubles near 1e49 lie about 1.3e33 apart, so the tolerance allows several rounding steps.
    EXPECT_NEAR(valoreDouble(Input), 1e49, 1e34);
    Input[0] = '-';
    Input[48] = '.';  // a point in the last position is a signed form's right
    EXPECT_EQ(ctrl(Input), kAccettato);
}

}  // namespace
