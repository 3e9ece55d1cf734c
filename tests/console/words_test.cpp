// The words of the input: split on every blank, a word too long or with a NUL refused whole.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "console/words.h"
#include "support/console_capture.h"
#include "support/marked_text.h"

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

std::vector<std::string> everyWord(const std::string& input) {
    ConsoleCapture console({.input = input, .merge = true});
    char Input[kInputSize] = {};
    std::vector<std::string> words;
    try {
        for (;;) {
            readWord(Input);
            words.push_back(Input);
        }
    } catch (const EndOfInput&) {}
    return words;
}

// A byte-order mark at the start of the input says how the script is written: the UTF-8
// mark is skipped, UTF-16 in either byte order reads as the text it holds, its letters in
// UTF-8. A mark anywhere else, and bytes that only begin like one, are read as they are.
TEST(Words, AByteOrderMarkAtTheStartSaysHowTheInputIsWritten) {
    using namespace std::string_literals;
    const std::string script = "1 24\r\n3\n";
    const std::vector<std::string> words = {"1", "24", "3"};
    // The halves of U+1D465, each alone: a unit that cannot be read is U+FFFD.
    const std::u16string alta(1, u'\xD835'), bassa(1, u'\xDC65');
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> words;
    } cases[] = {
        {"no mark", script, words},
        {"UTF-8", withUtf8Mark(script), words},
        {"UTF-16LE", inUtf16(units(script), true), words},
        {"UTF-16BE", inUtf16(units(script), false), words},
        {"the mark alone", withUtf8Mark(""), {}},
        {"a UTF-16 mark alone", inUtf16(u"", true), {}},
        {"a mark after the start", "1 " + withUtf8Mark("2"), {"1", "\357\273\2772"}},
        {"two bytes of the mark", "\357\2731 2", {"\357\2731", "2"}},
        {"one byte of a UTF-16 mark", "\3771 2", {"\3771", "2"}},
        {"a UTF-16 mark in bytes", "1 \377\376", {"1", "\377\376"}},
        {"a letter and a NUL", inUtf16(u"\u00f9 1\u00002 3"s, true), {"\303\271", "", "3"}},
        {"beyond U+FFFF", inUtf16(u"\U0001D465 1", false), {"\360\235\221\245", "1"}},
        {"a surrogate alone", inUtf16(alta + u"1 " + bassa + u" 2", true), {"\357\277\2751", "\357\277\275", "2"}},
        {"an odd byte at the end", inUtf16(u"1 2", true) + "3", {"1", "2\357\277\275"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(everyWord(c.input), c.words);
    }
}

}  // namespace
