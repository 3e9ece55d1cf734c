// The entry loop as the user meets it: a whole-program transcript in-process, and the real
// program on a pseudo-terminal, where every key a refusal waits for must be pressed.
#include <gtest/gtest.h>
#include <string>

#include "console/key_hints.h"
#include "support/dialog_driver.h"
#include "support/entry_texts.h"
#include "support/pty_program.h"
#include "support/terminal_run.h"
#include "support/utf8_text.h"

namespace {

TEST(EntryLoop, TranscriptOfOneFormulaAndANewOne) {
    Transcript t = runDialogOn("1 abc 14 22 17\n0 25 24 11 2.9 22 24\n1\n");
    EXPECT_EQ(t.out, kPaginaMenu +                                                    // 1
                         paginaInserimento(0, 0, "") + "Valore non valido" +          // abc
                         paginaInserimento(0, 0, "") + kPrimoCarattere +              // 14 *
                         paginaInserimento(0, 0, "") + kNessunaAperta +               // 22 )
                         paginaInserimento(0, 0, "") +                                // 17 sen(
                         paginaInserimento(1, 0, "sen(") + "Valore non supportato" +  // 0
                         paginaInserimento(1, 0, "sen(") + "Valore non supportato" +  // 25
                         paginaInserimento(1, 0, "sen(") + kFineOperatore +           // 24
                         paginaInserimento(1, 0, "sen(") +                            // 11 x
                         paginaInserimento(1, 0, "sen(x") + kCifraDopo +              // 2.9 is 2
                         paginaInserimento(1, 0, "sen(x") +                           // 22 )
                         paginaInserimento(1, 1, "sen(x)") +                          // 24 finished
                         kPaginaMenu +                                                // 1 again
                         paginaInserimento(0, 0, "") +                                // the input ends
                         "\n\nArrivederci e Grazie");
    EXPECT_EQ(t.err, "");
}

const std::string kPulisci = "\x1b[H\x1b[2J";

// What the keys of a refusal bring, up to the page that follows: the key waits show their
// hints where they fit and erase them, and nothing else is written before the page is
// cleared.
void attesaConSuggerimenti(const std::string& schermo, int suggerimentiAttesi, const std::string& pagina) {
    size_t pulita = schermo.find(kPulisci);
    ASSERT_NE(pulita, std::string::npos) << schermo;
    Progress suggerimenti;
    EXPECT_EQ(screenWithoutProgress(schermo.substr(0, pulita), suggerimenti), "");
    EXPECT_EQ(suggerimenti.shown, suggerimentiAttesi);
    if (suggerimentiAttesi > 0) {
        EXPECT_EQ(suggerimenti.last, kPremiUnTasto);
    }
    EXPECT_EQ(schermo.substr(pulita), kPulisci + pagina);
}

// The real program on a pseudo-terminal, driven as a user would: each line is typed only
// once the program has shown what it answers. The transcript holds only the program's
// bytes, the CP437 texts as a UTF-8 terminal gets them.
TEST(Terminale, EachRefusalTakesItsKeys) {
    PtyProgram t(PtyOptions{.locale = "C.UTF-8", .plainBytes = true});
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.through("Quale opzione vuoi eseguire:"), "");
    t.type("1\n");
    ASSERT_EQ(t.through(kDomanda), kPulisci + inUtf8(paginaInserimento(0, 0, "")));

    // No key: the next page follows at once.
    t.type("14\n");
    EXPECT_EQ(t.through(kDomanda), inUtf8(kPrimoCarattere) + kPulisci + inUtf8(paginaInserimento(0, 0, "")));

    // After each refusal the keys are typed together with the next code: if the program
    // waited for one key fewer, the rest of the line would not be a valid code; if it
    // waited for one more, it would swallow the code's first digit and the page with the
    // code's token would not come. None of these messages asks for the key itself: each
    // wait shows the hint, where it fits.
    const struct {
        const char* codice;
        std::string messaggio;
        const char* tastiEPoi;
        int suggerimenti;
        std::string pagina;
    } passi[] = {
        {"22\n", kNessunaAperta, "a21\n", 1, paginaInserimento(1, 0, "(")},   // rule 1: one key
        {"22\n", kVicinoAperta, "ab11\n", 2, paginaInserimento(1, 0, "(x")},  // rule 5b: two
        // The finish refused: one key, and no room for the hint beside the long message.
        {"24\n", kFineParentesi, "a12\n", 0, paginaInserimento(1, 0, "(x+")},
        {"12\n", kSimboliVicini, "a1\n", 1, paginaInserimento(1, 0, "(x+1")},  // rule 3: one
        {"11\n", kXVicine, "a22\n", 1, paginaInserimento(1, 1, "(x+1)")},      // rule 4: one
        {"3\n", kCifraDopo, "ab12\n", 2, paginaInserimento(1, 1, "(x+1)+")},   // rule 7: two
    };
    std::string prima = paginaInserimento(0, 0, "");
    for (const auto& p : passi) {
        SCOPED_TRACE(p.tastiEPoi);
        t.type(p.codice);
        EXPECT_EQ(t.through(inUtf8(p.messaggio)), inUtf8(p.messaggio)) << p.codice;
        t.type(p.tastiEPoi);
        // The keys bring back the page as it was; the code then changes it.
        attesaConSuggerimenti(t.through(kDomanda), p.suggerimenti, inUtf8(prima));
        EXPECT_EQ(t.through(kDomanda), kPulisci + inUtf8(p.pagina)) << p.tastiEPoi;
        prima = p.pagina;
    }

    t.type("1 24\n");  // two codes on one line, one a turn
    EXPECT_EQ(t.through(kDomanda), kPulisci + inUtf8(paginaInserimento(1, 1, "(x+1)+1")));
    ASSERT_NE(t.through("Quale opzione vuoi eseguire:"), "");
    t.type("4\n");
    ASSERT_NE(t.through("Arrivederci e Grazie"), "");
    t.type("z");
    EXPECT_TRUE(exitedWith(t.waitExit(), 0));
}

}  // namespace
