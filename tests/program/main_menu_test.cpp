// Whole-program transcripts of the main menu: exact bytes out for a script of words in.
//
// Plan: refusals and their messages; whole-number parts and the 16-bit value of a choice;
// the farewell after choice 4 and after the end of the input; the same through a real
// pipe, with and without standard error merged; a script saved with a byte-order mark.
#include <gtest/gtest.h>

#include "support/dialog_driver.h"
#include "support/marked_text.h"

namespace {

const std::string kCongedo = "\n\nArrivederci e Grazie";
const std::string kNessunaFunzione = "\n\n\tDevi prima inserire la funzione!!";

TEST(MainMenu, RefusalsRedrawTheMenu) {
    const struct {
        const char* input;
        std::string expected;
    } cases[] = {
        {"4\n", kPaginaMenu + kCongedo},
        {"", kPaginaMenu + kCongedo},
        {"4.9", kPaginaMenu + kCongedo},
        {"abc 1. .5 + 4", kPaginaMenu + "Valore non valido" + kPaginaMenu + "Valore non valido" + kPaginaMenu +
                              "Valore non valido" + kPaginaMenu + "Valore non valido" + kPaginaMenu + kCongedo},
        {"0 5 -1 -4. 4", kPaginaMenu + "Valore non supportato" + kPaginaMenu + "Valore non supportato" + kPaginaMenu +
                             "Valore non supportato" + kPaginaMenu + "Valore non supportato" + kPaginaMenu +
                             kCongedo},
        {"2.7\n+3\n4", kPaginaMenu + kNessunaFunzione + kPaginaMenu + kNessunaFunzione + kPaginaMenu + kCongedo},
        {"65538 4", kPaginaMenu + kNessunaFunzione + kPaginaMenu + kCongedo},
        {"0", kPaginaMenu + "Valore non supportato" + kPaginaMenu + kCongedo},
    };
    for (const auto& c : cases) {
        Transcript t = runDialogOn(c.input);
        EXPECT_EQ(t.out, c.expected) << c.input;
        EXPECT_EQ(t.err, "");
        EXPECT_EQ(t.status, 0);
    }
}

TEST(MainMenu, WordLongerThanTheBufferIsRefusedWhole) {
    // Cut to 49 characters this would be a valid answer; it must not be taken as one.
    std::string word = "3" + std::string(49, '0');
    Transcript t = runDialogOn(word + " 4");
    EXPECT_EQ(t.out, kPaginaMenu + "Valore non valido" + kPaginaMenu + kCongedo);
}

TEST(MainMenu, RealProgramThroughAPipe) {
    for (bool merge : {false, true}) {
        Transcript t = runProgram("abc\n0\n4\n", merge);
        EXPECT_EQ(t.out,
                  kPaginaMenu + "Valore non valido" + kPaginaMenu + "Valore non supportato" + kPaginaMenu + kCongedo);
        EXPECT_EQ(t.err, "");
        EXPECT_EQ(t.status, 0);
    }
    Transcript closed = runProgram("");
    EXPECT_EQ(closed.out, kPaginaMenu + kCongedo);
    EXPECT_EQ(closed.status, 0);
}

// A script saved by Notepad as UTF-8 with its mark, or in UTF-16 by PowerShell's `>`, is
// the same session as the script saved without a mark: a refusal, x^2 entered and
// integrated, a calculation error with its report, lines ended in CR LF.
TEST(MainMenu, AScriptWithAByteOrderMarkIsTheSameSession) {
    const std::string script = "0\r\n1 11 16 2 24\r\n3 0 1 2 2\r\n1 23 11 22 24 2 0 1 1 2\r\n4\r\n";
    const Transcript plain = runProgram(script, true);
    EXPECT_NE(plain.out.find("Integrale definito =0.375"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("log: SING error"), std::string::npos) << plain.out;
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        {"UTF-8", withUtf8Mark(script)},
        {"UTF-16LE", inUtf16(units(script), true)},
        {"UTF-16BE", inUtf16(units(script), false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Transcript marked = runProgram(c.input, true);
        EXPECT_EQ(marked.out, plain.out);
        EXPECT_EQ(marked.status, plain.status);
    }
}

}  // namespace
