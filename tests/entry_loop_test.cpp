// The entry loop as the user meets it: a whole-program transcript in-process, and the real
// program on a pseudo-terminal, where every key a refusal waits for must be pressed.
#include <gtest/gtest.h>
#include <string>

#include "support/dialog_driver.h"
#include "support/pty_program.h"

namespace {

const std::string kDomanda = "\n\nQuale elemento vuoi inserire:";
const std::string kPrimoCarattere = "\nNon puoi inserire questa operazione come primo carattere";
const std::string kNessunaAperta = "Non puoi inserire una parentesi chiusa se non ne hai aperta una\n";
const std::string kVicinoAperta = "Non puoi inserire una parentesi chiusa immediatamente vicino ad una aperta\n";
const std::string kCifraDopo = "\nNon ci possono essere cifre immediatamente precedute\nda x, parentesi chiuse\n";
const std::string kFineOperatore = "\n\nLa funzione non pu\x95 terminare con un segno di operazione\nPremere ENTER";
const std::string kFineParentesi =
    "\n\nIl numero di parentesi aperte \x8A diverso da quello di parentesi chiuse.";

std::string pagina(int open, int close, const std::string& formula) {
    return "\n\t\tMen\x97 inserimento\n\n"
           "  Attenzione alle parentesi.  Aperte: " +
           std::to_string(open) + " Chiuse: " + std::to_string(close) +
           "\n"
           "  Per specificare la priorit\x85 di esecuzione delle operazioni\n"
           "  inserire i parametri di esse tra parentesi Es y=2+(2*3)\n"
           "  Nelle funzioni sen,cos,tan i valori sono in radianti.\n"
           "  Fare particolare attenzione all'inserimento della variabile x e\n"
           "  delle operzione ad essa associate.Specificarne la priorit\x85 usando\n"
           "  le parentesi in modo idoneo\n"
           "\n\n\t1) '1'   7) '7'   13) '-'    19) 'tan'\n"
           "\t2) '2'   8) '8'   14) '*'    20) 'rad'\n"
           "\t3) '3'   9) '9'   15) '/'    21) '('\n"
           "\t4) '4'  10) '0'   16) '^'    22) ')'\n"
           "\t5) '5'  11) 'x'   17) 'sen'  23) 'ln'\n"
           "\t6) '6'  12) '+'   18) 'cos'  24) 'Termina'\n\n\n"
           "\n\n\t f(x)= " +
           formula + kDomanda;
}

TEST(EntryLoop, TranscriptOfOneFormulaAndANewOne) {
    Transcript t = runDialogOn("1 abc 14 22 17\n0 25 24 11 2.9 22 24\n1\n");
    EXPECT_EQ(t.out, kMenuPage +                                          // 1
                         pagina(0, 0, "") + "Valore non valido" +         // abc
                         pagina(0, 0, "") + kPrimoCarattere +             // 14 *
                         pagina(0, 0, "") + kNessunaAperta +              // 22 )
                         pagina(0, 0, "") +                               // 17 sen(
                         pagina(1, 0, "sen(") + "Valore non supportato" +  // 0
                         pagina(1, 0, "sen(") + "Valore non supportato" +  // 25
                         pagina(1, 0, "sen(") + kFineOperatore +          // 24
                         pagina(1, 0, "sen(") +                           // 11 x
                         pagina(1, 0, "sen(x") + kCifraDopo +             // 2.9 is 2
                         pagina(1, 0, "sen(x") +                          // 22 )
                         pagina(1, 1, "sen(x)") +                         // 24 finished
                         kMenuPage +                                      // 1 again
                         pagina(0, 0, "") +                               // the input ends
                         "\n\nArrivederci e Grazie");
    EXPECT_EQ(t.err, "");
}

const std::string kPulisci = "\x1b[H\x1b[2J";

// The real program on a pseudo-terminal, driven as a user would: each line is typed only
// once the program has shown what it answers. The transcript holds only the program's
// bytes, CP437 unchanged.
TEST(Terminale, EachRefusalTakesItsKeys) {
    PtyProgram t(PtyOptions{.plainBytes = true});
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.through("Quale opzione vuoi eseguire:"), "");
    t.type("1\n");
    ASSERT_EQ(t.through(kDomanda), kPulisci + pagina(0, 0, ""));

    // No key: the next page follows at once.
    t.type("14\n");
    EXPECT_EQ(t.through(kDomanda), kPrimoCarattere + kPulisci + pagina(0, 0, ""));

    // After each refusal the keys are typed together with the next code: if the program
    // waited for one key fewer, the rest of the line would not be a valid code; if it
    // waited for one more, it would swallow the code's first digit and the page with the
    // code's token would not come.
    const struct {
        const char* codice;
        std::string messaggio;
        const char* tastiEPoi;
        std::string pagina;
    } passi[] = {
        {"22\n", kNessunaAperta, "a21\n", pagina(1, 0, "(")},    // rule 1: one key
        {"22\n", kVicinoAperta, "ab11\n", pagina(1, 0, "(x")},   // rule 5b: two
        {"24\n", kFineParentesi, "a12\n", pagina(1, 0, "(x+")},  // finish refused: one
        {"12\n",
         "\nNon ci possono essere simboli operazionali vicini e\n"
         "non ci possono essere simboli preceduti immediatamente da una parentesi aperta.\n",
         "a1\n", pagina(1, 0, "(x+1")},  // rule 3: one
        {"11\n",
         "\nNon ci possono essere pi\xF9 variabili 'x' vicine, e\n"
         "non ci possono essere 'x' preceduti da una parentesi chiusa,o da cifre.\n",
         "a22\n", pagina(1, 1, "(x+1)")},                        // rule 4: one
        {"3\n", kCifraDopo, "ab12\n", pagina(1, 1, "(x+1)+")},  // rule 7: two
    };
    std::string prima = pagina(0, 0, "");
    for (const auto& p : passi) {
        t.type(p.codice);
        EXPECT_EQ(t.through(p.messaggio), p.messaggio) << p.codice;
        t.type(p.tastiEPoi);
        // The keys bring back the page as it was; the code then changes it.
        EXPECT_EQ(t.through(kDomanda), kPulisci + prima) << p.tastiEPoi;
        EXPECT_EQ(t.through(kDomanda), kPulisci + p.pagina) << p.tastiEPoi;
        prima = p.pagina;
    }

    t.type("1 24\n");  // two codes on one line, one a turn
    EXPECT_EQ(t.through(kDomanda), kPulisci + pagina(1, 1, "(x+1)+1"));
    ASSERT_NE(t.through("Quale opzione vuoi eseguire:"), "");
    t.type("4\n");
    ASSERT_NE(t.through("Arrivederci e Grazie"), "");
    t.type("z");
    EXPECT_TRUE(exitedWith(t.waitExit(), 0));
}

}  // namespace
