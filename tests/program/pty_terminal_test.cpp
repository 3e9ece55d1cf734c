// The terminal layer of the real program on a pseudo-terminal: single-key waits, typed-
// ahead input, escape sequences, the character set, the terminal's settings around
// signals, and the end of the input.
//
// The test is the terminal: it types into the master side and reads what the program
// shows. Whether the program is in a key wait is seen on the terminal's settings: the key
// wait is the only time the terminal is out of canonical mode.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "console/key_hints.h"
#include "support/dialog_driver.h"
#include "support/entry_texts.h"
#include "support/latin1_locale.h"
#include "support/pty_program.h"
#include "support/screen_model.h"
#include "support/utf8_text.h"

namespace {

const char* const kMenuPrompt = "Quale opzione vuoi eseguire:";
const char* const kFarewell = "Arrivederci e Grazie";

bool saneModes(tcflag_t lflag) { return (lflag & (ICANON | ECHO)) == (ICANON | ECHO); }

// A key wait's hint as a terminal of the C locale or UTF-8 gets it, written where the
// cursor stands and leaving it there.
std::string shownHint(const char* cp437) { return "\0337" + inUtf8(cp437) + "\0338"; }

// Answers the farewell's key wait and expects the program to end well.
void endWithFarewell(PtyProgram& p) {
    ASSERT_TRUE(p.waitFor(kFarewell)) << p.screen();
    ASSERT_TRUE(p.waitKeyWait());
    p.type("q");
    EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
    EXPECT_TRUE(saneModes(p.lflag()));
}

TEST(PtyKeyWait, TakesOneRawKeyWithoutEchoAndLeavesTheNextWordToTheNextPrompt) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0\n");
    ASSERT_TRUE(p.waitFor("Valore non supportato"));
    ASSERT_TRUE(p.waitKeyWait());
    EXPECT_EQ(p.lflag() & ECHO, 0u);
    p.type("z");  // no Enter
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    EXPECT_TRUE(saneModes(p.lflag()));
    p.type("4\n");
    endWithFarewell(p);
    // Nothing is echoed between the message and the next page: the hint, its erasure and
    // the clearing.
    const std::string s = p.screen();
    const std::string refusal = "Valore non supportato" + shownHint(kPremiUnTasto);
    size_t hint = s.find(refusal);
    ASSERT_NE(hint, std::string::npos) << s;
    hint += refusal.size();
    size_t clear = s.find("\x1b[H\x1b[2J", hint);
    ASSERT_NE(clear, std::string::npos) << s;
    EXPECT_NE(clear, hint) << "the hint was not erased";
    for (size_t at = hint; at < clear; at += 3)
        EXPECT_EQ(s.compare(at, 3, "\x1b[J"), 0) << s.substr(hint, clear - hint);
    EXPECT_EQ(p.screen().find("Valore non valido"), std::string::npos);
}

// The rows of the screen that a terminal shows for what the program has written so far.
std::vector<std::string> rowsShown(const PtyProgram& p, unsigned short cols) {
    ScreenModel screen(24, cols, true);
    screen.play(p.raw());
    std::vector<std::string> rows;
    std::string text = screen.text();
    for (size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
        rows.push_back(text.substr(from, to - from));
    return rows;
}

// The farewell's wait says that a key ends the program, where the hint fits beside it;
// after the key the hint is gone and the cursor is on a line of its own, for the shell.
TEST(PtyKeyWait, TheFarewellTellsOfItsKeyAndLeavesTheCursorOnAFreshLine) {
    const std::string farewell = kFarewell;
    // The farewell takes 20 columns and the hint 28: at 40 the hint would reach the last
    // column, and is not shown.
    const struct {
        unsigned short cols;
        std::string waiting;
    } cases[] = {
        {80, farewell + " (premi un tasto per uscire)"},
        {40, farewell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cols);
        PtyOptions options{{}, "C.UTF-8", false};
        options.cols = c.cols;
        PtyProgram p(options);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        p.type("4\n");
        ASSERT_TRUE(p.waitKeyWait());
        // The hint follows the terminal's change of mode: where it is due, it is awaited.
        if (c.waiting != farewell) {
            ASSERT_TRUE(p.waitFor(" (premi un tasto per uscire)")) << p.screen();
        }
        p.settle(100);
        EXPECT_EQ(rowsShown(p, c.cols).back(), c.waiting);
        p.type("q");
        EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
        p.settle(100);
        const std::vector<std::string> rows = rowsShown(p, c.cols);
        EXPECT_EQ(rows.back(), farewell);
        ScreenModel screen(24, c.cols, true);
        screen.play(p.raw());
        EXPECT_EQ(screen.row(), static_cast<int>(rows.size()));
        EXPECT_EQ(screen.column(), 0);
    }
}

TEST(PtyKeyWait, WordsLeftOnTheLineSurviveTheKeyWait) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0 4\n");
    ASSERT_TRUE(p.waitFor("Valore non supportato"));
    ASSERT_TRUE(p.waitKeyWait());
    p.settle(200);
    EXPECT_EQ(p.screen().find(kFarewell), std::string::npos) << "the key wait did not wait";
    p.type("k");
    // The 4 still on the line answers the menu without anything more typed.
    endWithFarewell(p);
    EXPECT_EQ(occurrences(p.screen(), kMenuPrompt), 2u);
}

TEST(PtyKeyWait, KeyTypedAheadSatisfiesTheWaitAtOnce) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0\nz");  // the key is typed before the wait begins
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    EXPECT_TRUE(saneModes(p.lflag()));
    p.type("4\n");
    endWithFarewell(p);
    EXPECT_EQ(p.screen().find("Valore non valido"), std::string::npos) << "the key reached the next prompt";
}

// Every byte of a multi-byte key belongs to the one key: none reaches the next prompt.
// Up arrow, F5 (xterm), F1 (xterm; with Shift in the older form), F1 of the Linux console,
// Alt+x, a UTF-8 character.
TEST(PtyKeyWait, MultiByteKeysCountAsOneKey) {
    const char* keys[] = {"\x1b[A", "\x1b[15~", "\x1bOP", "\x1bO2P", "\x1b[[A", "\x1bx", "\xc3\xb9"};
    for (const char* key : keys) {
        SCOPED_TRACE(testing::PrintToString(std::string(key)));
        PtyProgram p(PtyOptions{{}, "C.UTF-8", false});
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        p.type("0\n");
        ASSERT_TRUE(p.waitFor("Valore non supportato"));
        ASSERT_TRUE(p.waitKeyWait());
        p.type(key);
        ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
        p.type("4\n");
        endWithFarewell(p);
        EXPECT_EQ(p.screen().find("Valore non valido"), std::string::npos) << p.screen();
    }
}

// A lone ESC is a key too: the wait ends after a short pause instead of hanging.
TEST(PtyKeyWait, LoneEscapeIsOneKey) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0\n");
    ASSERT_TRUE(p.waitKeyWait());
    p.type("\x1b");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    p.type("4\n");
    endWithFarewell(p);
}

TEST(PtyScreen, EveryPageBeginsByClearingTheScreen) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("abc\n");  // refused: the menu page is drawn again at once
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2));
    p.type("4\n");
    endWithFarewell(p);
    const std::string clear = "\x1b[H\x1b[2J";
    std::string s = p.screen();
    EXPECT_EQ(s.rfind(clear + "\t\t METODO DI NEWTON", 0), 0u) << "the first page begins with the clearing";
    EXPECT_EQ(occurrences(s, clear + "\t\t METODO DI NEWTON"), 2u);
    // The farewell stays below the menu and the answer: no clearing before it.
    EXPECT_EQ(occurrences(s, clear), 2u);
}

// The texts are CP437 bytes, converted to the terminal's character set: UTF-8, Latin-1
// (made for the test), and the plain ASCII of the C locale, which lacks the accented
// letters. "Men\x97" heads the entry screen; "pi\xF9" is in the refusal of two x side by
// side, the one character of the dialog that Latin-1 lacks: its middle dot stands in.
TEST(PtyEncoding, EachTerminalGetsTheTextsInItsOwnCharacterSet) {
    const std::string& latin1 = latin1LocPath();
    ASSERT_NE(latin1, "") << "localedef could not make " << kLatin1Locale;
    struct Case {
        const char* locale;
        const char* menu;
        const char* bullet;
    };
    const Case cases[] = {
        {"C.UTF-8", "Men\xC3\xB9 inserimento", "pi\xE2\x88\x99 variabili"},
        {kLatin1Locale, "Men\xF9 inserimento", "pi\xB7 variabili"},
        {"C", "Menu inserimento", "pi. variabili"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        PtyOptions options{{}, c.locale, false};
        options.locpath = latin1.c_str();
        PtyProgram p(options);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        p.type("1\n11\n11\n");  // x, then x again: refused
        ASSERT_TRUE(p.waitFor(c.bullet)) << p.screen();
        ASSERT_TRUE(p.waitKeyWait());
        p.type("k");
        ASSERT_TRUE(p.waitFor(c.menu, 2)) << p.screen();
        p.type("24\n4\n");
        endWithFarewell(p);
        EXPECT_EQ(p.screen().find('\x97'), std::string::npos) << "a CP437 byte reached the terminal";
    }
}

// Through a pipe the bytes are written unchanged, whatever the locale says.
TEST(PtyEncoding, PipeGetsTheCp437BytesUnderAUtf8Locale) {
    const char* old = std::getenv("LC_ALL");
    std::string saved = old != nullptr ? old : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    Transcript t = runProgram("1 11 11 24 4\n");
    if (old != nullptr)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(t.status, 0);
    EXPECT_NE(t.out.find("Men\x97 inserimento"), std::string::npos);
    EXPECT_NE(t.out.find("pi\xF9 variabili"), std::string::npos);
    EXPECT_EQ(t.out.find("\xC3\xB9"), std::string::npos);
    EXPECT_EQ(t.out.find('\x1b'), std::string::npos) << "no screen clearing into a pipe";
}

TEST(PtySignals, TerminationDuringAKeyWaitRestoresTheTerminal) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0\n");
    ASSERT_TRUE(p.waitKeyWait());
    ASSERT_EQ(kill(p.pid(), SIGTERM), 0);
    EXPECT_TRUE(killedBy(p.waitExit(), SIGTERM));
    EXPECT_TRUE(saneModes(p.lflag()));
}

TEST(PtySignals, CtrlCDuringAKeyWaitEndsTheProgramWithTheTerminalSane) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("0\n");
    ASSERT_TRUE(p.waitKeyWait());
    p.type("\x03");
    EXPECT_TRUE(killedBy(p.waitExit(), SIGINT)) << p.screen();
    EXPECT_TRUE(saneModes(p.lflag()));
}

TEST(PtySignals, NormalEndLeavesTheTerminalSane) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("4\n");
    endWithFarewell(p);
}

// Ctrl-D at a prompt ends the input: the program says goodbye as choice 4 does, and the
// terminal is still there for the farewell's key.
TEST(PtyEndOfInput, EndOfFileAtAPromptEndsWithTheFarewell) {
    PtyProgram p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("\x04");
    endWithFarewell(p);
}

// A terminal left non-blocking by a parent (reads fail with EAGAIN) is waited on: it is
// not the end of the input, nor a hang-up, at a prompt or in a key wait.
TEST(PtyEndOfInput, ANonBlockingTerminalIsWaitedOn) {
    PtyOptions options;
    options.nonBlocking = true;
    PtyProgram p(options);
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.settle(300);
    EXPECT_EQ(p.screen().find(kFarewell), std::string::npos) << "taken as the end of the input";
    p.type("0\n");
    ASSERT_TRUE(p.waitFor("Valore non supportato"));
    ASSERT_TRUE(p.waitKeyWait());
    p.settle(300);
    EXPECT_EQ(occurrences(p.screen(), kMenuPrompt), 1u) << "the key wait did not wait";
    p.type("k");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2));
    p.type("4\n");
    endWithFarewell(p);
}

// The output stopped with Ctrl-S while the terminal is non-blocking: the program waits
// for Ctrl-Q, and then writes every byte, exactly as on a terminal that was never stopped.
TEST(PtyEndOfInput, ANonBlockingTerminalStoppedWithCtrlSLosesNoByte) {
    // x+x+x entered token by token, then the end: a page for every answer.
    const std::string answers = "1\n11\n12\n11\n12\n11\n24\n4\n";
    std::string pages[2];
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "never stopped");
        PtyOptions options;
        options.plainBytes = true;
        options.nonBlocking = stopped;
        PtyProgram p(options);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        if (stopped) {
            p.type("\x13");
            p.type(answers);
            p.settle(300);
            EXPECT_EQ(occurrences(p.screen(), kMenuPrompt), 1u) << "written while stopped";
            EXPECT_TRUE(p.alive());
            p.type("\x11");
        } else {
            p.type(answers);
        }
        ASSERT_TRUE(p.waitFor(kFarewell)) << p.screen();
        ASSERT_TRUE(p.waitKeyWait());
        p.type("q");
        EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
        p.settle(100);  // what the program wrote after the key, there before it ended
        pages[stopped ? 1 : 0] = p.raw();
    }
    EXPECT_EQ(pages[1], pages[0]);
}

// The terminal going away (the master closed) ends the program instead of leaving it
// spinning on a dead input, whether it waits for a word or a key, and also when the
// hang-up signal is ignored, as under nohup.
TEST(PtyEndOfInput, HangUpEndsTheProgram) {
    struct Case {
        bool ignoreHangup;
        bool inKeyWait;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SIGHUP ignored " << c.ignoreHangup << ", in key wait " << c.inKeyWait);
        PtyProgram p(PtyOptions{{}, "C", c.ignoreHangup});
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        if (c.inKeyWait) {
            p.type("0\n");
            ASSERT_TRUE(p.waitKeyWait());
        }
        p.closeMaster();
        int status = p.waitExit();
        ASSERT_NE(status, -1) << "still running after the hang-up";
        // Ignored, the hang-up leaves a farewell that cannot be written (EIO): status 1.
        if (c.ignoreHangup)
            EXPECT_TRUE(exitedWith(status, 1));
        else
            EXPECT_TRUE(killedBy(status, SIGHUP));
    }
}

// A whole session at a UTF-8 terminal, every key wait answered by one raw key: sen(x) is
// entered with refusals between its tokens, integrated over [0, 1] in 2 parts by both
// methods, and the program ended with 4.
class PtySession : public ::testing::Test {
protected:
    static constexpr const char* kEntryPrompt = "Quale elemento vuoi inserire:";
    static constexpr const char* kClear = "\x1b[H\x1b[2J";

    // What the screen holds since it was last cleared.
    std::string page() const {
        std::string s = p.screen();
        size_t at = s.rfind(kClear);
        return at == std::string::npos ? s : s.substr(at + std::strlen(kClear));
    }
    void answer(const std::string& word, const std::string& then, size_t times) {
        p.type(word + "\n");
        ASSERT_TRUE(p.waitFor(then, times)) << "after " << word << ":\n" << p.screen();
    }
    void key(const std::string& k) {
        ASSERT_TRUE(p.waitKeyWait()) << p.screen();
        p.type(k);
    }
    // A refusal that takes two keys: after the first the screen stays as it is.
    void twoKeys(const std::string& first, const std::string& second, size_t entryPages) {
        key(first);
        p.settle(300);
        EXPECT_EQ(occurrences(p.screen(), kEntryPrompt), entryPages) << "one key was enough";
        key(second);
    }
    void expectEntryPage(const std::string& formula, int open, int close) {
        std::string s = page();
        EXPECT_NE(s.find("\n\t\tMen\xC3\xB9 inserimento\n"), std::string::npos) << s;
        EXPECT_NE(s.find("Aperte: " + std::to_string(open) + " Chiuse: " + std::to_string(close) + "\n"),
                  std::string::npos)
            << s;
        EXPECT_NE(s.find("\t f(x)= " + formula + "\n\nQuale elemento vuoi inserire:"), std::string::npos) << s;
    }

    PtyProgram p{PtyOptions{{}, "C.UTF-8", false}};
};

TEST_F(PtySession, SenOfXWithRefusalsIntegratedByBothMethods) {
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    answer("1", kEntryPrompt, 1);
    expectEntryPage("", 0, 0);

    // Each code with the refusal it meets (none: its page comes at once), the keys that
    // answer the refusal, and the page that follows.
    const struct {
        const char* code;
        std::string refusal;
        std::vector<std::string> keys;
        const char* formula;
        int open, close;
        // clang-format off
    } turns[] = {
        {"22", kNessunaAperta, {"z"}, "", 0, 0},
        {"17", "", {}, "sen(", 1, 0},
        {"22", kVicinoAperta, {"\x1b[A", " "}, "sen(", 1, 0},
        {"11", "", {}, "sen(x", 1, 0},
        {"2", kCifraDopo, {"\xc3\xa9", "q"}, "sen(x", 1, 0},
        {"24", "\n\nIl numero di parentesi aperte \xC3\xA8 diverso da quello di parentesi chiuse.", {"\x1b[15~"},
         "sen(x", 1, 0},
        {"22", "", {}, "sen(x)", 1, 1},
    };
    // clang-format on
    size_t pages = 1;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.code);
        if (t.refusal.empty()) {
            answer(t.code, kEntryPrompt, ++pages);
        } else {
            answer(t.code, t.refusal, 1);
            if (t.keys.size() == 2)
                twoKeys(t.keys[0], t.keys[1], pages);
            else
                key(t.keys[0]);
            ASSERT_TRUE(p.waitFor(kEntryPrompt, ++pages));
        }
        expectEntryPage(t.formula, t.open, t.close);
    }
    answer("24", kMenuPrompt, 2);

    // Rectangles, with a refused upper limit, a refused answer and the theoretical value.
    answer("2", "\nInserisci  a-->", 1);
    answer("0", "\n\nInserisci  b(N.B.  b > a) -->", 1);
    answer("0", "\nb deve essere maggiore di a\n\na =0\n\nInserisci  b(N.B.  b > a) -->", 1);
    answer("1", "\n\nInserisci il numero di parti in cui vuoi divere l'intervallo:-->", 1);
    EXPECT_NE(page().find("\n\nIntegrale definito da \na =0\nb =1"), std::string::npos) << page();
    answer("2", "1. Si   2. No  --->  ", 1);
    answer("3", "Valore non supportato", 1);
    key("k");
    ASSERT_TRUE(p.waitFor("1. Si   2. No  --->  ", 2));
    answer("1", "\n\nInserisci  il valore teorico dell'integrale-->", 1);
    answer("0.4597", "Errore Riscontrato =", 1);
    // The hint comes after the terminal goes raw for the wait: the page is read once it is there.
    ASSERT_TRUE(p.waitFor(shownHint(kTastoPerIlMenu), 1)) << p.screen();
    EXPECT_EQ(page(), "\n\n   L'integrale definito da 0 a 1 di\n\n sen(x)\n\n  Utilizzando un passo uguale a 0.5"
                      "\n\nIntegrale definito per Eccesso =0.660448"
                      "\n\nIntegrale definito per Difetto =0.239713"
                      "\n\nIntegrale Medio =0.45008"
                      "\n\nIntegrale inserito dall'utente =0.4597"
                      "\n\nErrore Riscontrato =-0.00962" +
                          shownHint(kTastoPerIlMenu));
    key("\x1bOP");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 3));

    // The trapezoid rule on the same function, without the theoretical value.
    answer("3", "\nInserisci  a-->", 2);
    answer("0", "\n\nInserisci  b(N.B.  b > a) -->", 3);
    answer("1", "\n\nInserisci il numero di parti in cui vuoi divere l'intervallo:-->", 2);
    answer("2", "1. Si   2. No  --->  ", 3);
    answer("2", "Integrale definito =", 1);
    ASSERT_TRUE(p.waitFor(shownHint(kTastoPerIlMenu), 2)) << p.screen();
    EXPECT_EQ(page(), "\n\n   L'integrale definito da 0 a 1 di\n\n sen(x)\n\n  Utilizzando un passo uguale a 0.5"
                      "\n\nIntegrale definito =0.45008" +
                          shownHint(kTastoPerIlMenu));
    key("\n");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 4));

    answer("4", kFarewell, 1);
    endWithFarewell(p);
    EXPECT_EQ(p.screen().find("Valore non valido"), std::string::npos) << "a key reached a prompt";
}

TEST(PtyCommandLine, HelpAndVersionAnswerAndEndWithoutTouchingTheTerminal) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        PtyProgram p(PtyOptions{{option}, "C", false});
        ASSERT_TRUE(p.started());
        EXPECT_TRUE(exitedWith(p.waitExit(), 0));
        p.settle(50);
        std::string s = p.screen();
        EXPECT_NE(s.find(std::string(option) == "--help" ? "Uso: newton" : "newton "), std::string::npos) << s;
        EXPECT_EQ(s.find('\x1b'), std::string::npos) << s;
    }
}

TEST(PtyCommandLine, UnknownOptionsAndStrayArgumentsAreRefusedWithStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* complaint;
    } cases[] = {
        {{"--frobnicate"}, "newton: opzione sconosciuta '--frobnicate'"},
        {{"-q"}, "newton: opzione sconosciuta '-q'"},
        {{"x"}, "newton: argomento inatteso 'x'"},
        {{"--help=x"}, "newton: l'opzione non vuole un valore '--help=x'"},
        {{"--t", "1"}, "newton: opzione ambigua '--t': --threads, --to"},
        {{"-n"}, "newton: l'opzione vuole un valore '-n'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        PtyProgram p(PtyOptions{c.args, "C", false});
        ASSERT_TRUE(p.started());
        EXPECT_TRUE(exitedWith(p.waitExit(), 2));
        p.settle(50);
        std::string s = p.screen();
        EXPECT_NE(s.find(std::string(c.complaint) + "\nPer l'elenco delle opzioni: newton --help"), std::string::npos)
            << s;
        EXPECT_EQ(s.find("METODO"), std::string::npos) << s;
    }
}

}  // namespace
