// The words of the input: split on every blank, a word too long or with a NUL refused whole.
#include <gtest/gtest.h>
#include <string>

#include "console/words.h"
#include "support/console_capture.h"

namespace {

TEST(Words, WordsAreSplitOnEveryBlankAndLinesServeSeveralReads) {
    ConsoleCapture console({.input = "  12  \n\n\t3 4\r\v\f5", .merge = true});
    char Input[kInputSize] = {};
    const char* expected[] = {"12", "3", "4", "5"};
    for (const char* w : expected) {
        readWord(Input);
        EXPECT_STREQ(Input, w);
    }
    EXPECT_THROW(readWord(Input), EndOfInput);
    EXPECT_THROW(readWord(Input), EndOfInput);
}

// A word too long, or with a NUL inside it (which would end it early in Input), is taken
// whole and stored as the empty word; the next word is read as usual.
TEST(Words, LongWordOrWordWithANulIsConsumedWholeAndRefused) {
    std::string longWord(49, '7');
    std::string tooLong(50, '8');
    using namespace std::string_literals;
    ConsoleCapture console({.input = longWord + " " + tooLong + " 3 1\0009999 \0 4"s, .merge = true});
    char Input[kInputSize] = {};
    readWord(Input);
    EXPECT_EQ(std::string(Input), longWord);
    const char* expected[] = {"", "3", "", "", "4"};
    for (const char* w : expected) {
        readWord(Input);
        EXPECT_STREQ(Input, w);
    }
}

}  // namespace
