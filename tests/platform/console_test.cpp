// The console layer: the CP437 table and the conversion of the output.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iconv.h>
#include <thread>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/console_capture.h"

namespace {

TEST(Cp437, UpperHalfMatchesIconv) {
    iconv_t cd = iconv_open("UTF-8", "CP437");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // The counter is an int so that it can pass 0xFF; an unsigned char would wrap to 0 and never
    // end the loop.
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in[1] = {static_cast<char>(b)};
        // iconv writes no terminator, so the zeroed buffer is what ends the string compared below.
        char out[8] = {};
        char* pin = in;
        char* pout = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), static_cast<size_t>(-1));
        EXPECT_STREQ(cp437ToUtf8(static_cast<unsigned char>(b)), out) << std::hex << b;
    }
    iconv_close(cd);
}

TEST(Console, UpperHalfIsTranslatedOnlyForUtf8Terminals) {
    {
        ConsoleCapture console({.merge = true});
        writeText("Men\x97 pi\xF9");
        clearScreen();  // not a terminal: nothing
        EXPECT_EQ(console.out(), "Men\x97 pi\xF9");
    }
    ConsoleCapture console({.merge = true, .utf8 = true});
    writeText("Men\x97 pi\xF9");
    clearScreen();
    // 0x97 becomes two bytes, C3 B9, and 0xF9 three, E2 88 99.
    EXPECT_EQ(console.out(), "Men\xC3\xB9 pi\xE2\x88\x99\x1b[H\x1b[2J");
}

TEST(Console, ProgressIsErasedBeforeTheNextText) {
    ConsoleCapture console({.merge = true, .utf8 = true});
    showProgress("[50%]");
    writeText("\n\nfine");
    // ESC 7 saves the cursor and ESC 8 restores it, so ESC [J erases from where the progress
    // began. The literals are split because a digit right after \x1b would join the hex escape.
    EXPECT_EQ(console.out(), "\x1b"
                             "7[50%]\x1b"
                             "8\x1b[J\n\nfine");
}

}  // namespace
