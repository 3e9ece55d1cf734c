// The words of the input: split on every blank, a word too long refused whole.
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

TEST(Words, LongWordIsConsumedWholeAndRefused) {
    std::string longWord(49, '7');
    std::string tooLong(50, '8');
    ConsoleCapture console({.input = longWord + " " + tooLong + " 3", .merge = true});
    char Input[kInputSize] = {};
    readWord(Input);
    EXPECT_EQ(std::string(Input), longWord);
    readWord(Input);
    EXPECT_STREQ(Input, "");
    readWord(Input);
    EXPECT_STREQ(Input, "3");
}

}  // namespace
