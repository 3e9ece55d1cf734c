// The entry screen, the appending of tokens, the finish checks and the full formula.
#include <gtest/gtest.h>

#include "support/entry_console.h"
#include "support/entry_texts.h"

namespace {

const std::string kSenzaElementi = "\n\nLa funzione deve essere composta da almeno un elemento.Premere ENTER";
const std::string kPiena = "\n\nLa funzione ha raggiunto la lunghezza massima.Premere ENTER";

using EntryScreen = EntryConsole;

// The counts come out as given, -3 and 40 included: menu neither clamps them nor requires that no
// more are closed than open.
TEST_F(EntryScreen, MenuWritesTheCountsAndTheTable) {
    menu(2, 1);
    EXPECT_EQ(scritto(), schermoInserimento(2, 1));
    menu(-3, 40);
    EXPECT_NE(scritto().find("Aperte: -3 Chiuse: 40\n"), std::string::npos);
    EXPECT_EQ(tastiPresi(), 0);
}

TEST_F(EntryScreen, EveryCodeAppendsItsTokenWherever) {
    for (int16_t codice = 1; codice <= 23; ++codice) {
        // Starts in an empty formula, early in the buffer, and at 46, the last place where a
        // four-character token such as "sen(" still fits: 46 + 4 = 50.
        for (int16_t inizio : {0, 2, 46}) {
            if (inizio == 0 && codice >= 14 && codice <= 16) continue;
            // Filled with sevens, although x or "sen(" after a digit is refused in a whole turn:
            // toGive on its own does not judge the neighbour.
            Formula f = formulaDa(std::string(static_cast<size_t>(inizio), '7'));
            // Counts that do not match the text, so the checks below show that toGive adds one to
            // what it is handed and does not count the formula again.
            f.ParOpen = 5;
            f.ParClos = 4;
            std::string atteso = std::string(kTesti[codice]);
            int16_t i = f.lung;
            ASSERT_EQ(mostra(toGive(f.funzione, i, codice, f.ParOpen, f.ParClos)), kAccettato) << codice;
            // i ends on the token's last character, not behind it: "sen(" written from 2 fills 2
            // to 5 and leaves i at 5.
            EXPECT_EQ(i, inizio + static_cast<int16_t>(atteso.size()) - 1) << codice;
            EXPECT_EQ(std::string(f.funzione + inizio, atteso.size()), atteso) << codice;
            EXPECT_EQ(f.ParOpen, atteso.back() == '(' ? 6 : 5) << codice;
            EXPECT_EQ(f.ParClos, atteso == ")" ? 5 : 4) << codice;
            // The rest of the buffer is untouched.
            for (size_t k = static_cast<size_t>(inizio) + atteso.size(); k < kFormulaSize; ++k)
                ASSERT_EQ(f.funzione[k], ' ') << codice;
        }
    }
    EXPECT_EQ(scritto(), "");
    EXPECT_EQ(tastiPresi(), 0);
}

// A formula typed as text is read token by token: each token's text, followed by anything,
// is that token; a text no token begins with is none, one character long.
TEST(TokenText, EveryTokensTextReadsBackAsItsCode) {
    for (int16_t codice = 1; codice <= 23; ++codice) {
        int16_t n = 0;
        EXPECT_EQ(codiceDiTesto((std::string(kTesti[codice]) + "x+1").c_str(), n), codice) << kTesti[codice];
        EXPECT_EQ(n, static_cast<int16_t>(std::string(kTesti[codice]).size())) << kTesti[codice];
    }
    for (const char* nessuno : {"X", "sen (", "l(", " x", ""}) {
        // Starts at 0, so the 1 expected below must come from the call. Empty text gives 1 too, so
        // n alone does not tell a caller that the text has ended.
        int16_t n = 0;
        EXPECT_EQ(codiceDiTesto(nessuno, n), 0) << nessuno;
        EXPECT_EQ(n, 1) << nessuno;
    }
}

TEST_F(EntryScreen, StarSlashAndCaretMayNotStandFirst) {
    for (int16_t codice : {14, 15, 16}) {
        Formula f = formulaDa("");
        EXPECT_EQ(turno(f, codice), kRifiutato);
        EXPECT_EQ(scritto(), kPrimoCarattere);
        // This refusal waits for no key, unlike those for a full formula or a refused finish,
        // which take one.
        EXPECT_EQ(tastiPresi(), 0);
        EXPECT_EQ(f.lung, 0);
        EXPECT_EQ(f.ParOpen + f.ParClos, 0);
        EXPECT_EQ(f.funzione[0], ' ');
    }
    for (int16_t codice : {12, 13}) {
        Formula f = formulaDa("");
        EXPECT_EQ(turno(f, codice), kAccettato);
        EXPECT_EQ(f.testo(), codice == 12 ? "+" : "-");
    }
}

TEST_F(EntryScreen, FinishChecksInTheirOrder) {
    // open and close are what formulaDa must count from the text, asserted before the call. The
    // rows fix the order of the checks: "(x*" has both faults and gets the operator message.
    // "rad(" gets it too, while a bare "(" is reported as unequal counts.
    const struct {
        const char* formula;
        int16_t open, close;
        int16_t risultato;
        // A reference member: where a row gives "", it binds to a temporary string, which the
        // brace initialisation keeps alive as long as casi itself.
        const std::string& messaggio;
    } casi[] = {
        {"", 0, 0, kRifiutato, kSenzaElementi},
        {"2^", 0, 0, kRifiutato, kFineOperatore},
        {"x-", 0, 0, kRifiutato, kFineOperatore},
        {"+", 0, 0, kRifiutato, kFineOperatore},
        {"(x*", 1, 0, kRifiutato, kFineOperatore},  // before the parenthesis message
        {"rad(", 1, 0, kRifiutato, kFineOperatore},
        {"2*ln(", 1, 0, kRifiutato, kFineOperatore},
        {"sen(", 1, 0, kRifiutato, kFineOperatore},
        {"cos(", 1, 0, kRifiutato, kFineOperatore},
        {"(tan(", 2, 0, kRifiutato, kFineOperatore},
        {"(x", 1, 0, kRifiutato, kFineParentesi},
        {"(", 1, 0, kRifiutato, kFineParentesi},
        {"((x)", 2, 1, kRifiutato, kFineParentesi},
        {"x", 0, 0, kFineAccettata, ""},
        {"7", 0, 0, kFineAccettata, ""},
        {"sen(x)", 1, 1, kFineAccettata, ""},
        {"(2)-(x)", 2, 2, kFineAccettata, ""},
    };
    for (const auto& c : casi) {
        Formula f = formulaDa(c.formula);
        ASSERT_EQ(f.ParOpen, c.open) << c.formula;
        ASSERT_EQ(f.ParClos, c.close) << c.formula;
        int16_t i = f.lung;
        EXPECT_EQ(mostra(toGive(f.funzione, i, kTermina, f.ParOpen, f.ParClos)), c.risultato) << c.formula;
        EXPECT_EQ(scritto(), c.messaggio) << c.formula;
        EXPECT_EQ(tastiPresi(), c.risultato == kRifiutato ? 1 : 0) << c.formula;
        // Finishing adds no character, so the index must stay where it was, whether the formula is
        // accepted or refused.
        EXPECT_EQ(i, f.lung) << c.formula;
        EXPECT_EQ(f.ParOpen, c.open) << c.formula;
        EXPECT_EQ(f.ParClos, c.close) << c.formula;
    }
}

TEST_F(EntryScreen, FinishOnEmptyFormulaComesBeforeUnequalCounts) {
    Formula f = formulaDa("");
    // Set by hand, since an empty text has no parentheses. 2 against 0 is a fault as well, so the
    // message shows which check ran first.
    f.ParOpen = 2;
    int16_t i = 0;
    EXPECT_EQ(mostra(toGive(f.funzione, i, kTermina, f.ParOpen, f.ParClos)), kRifiutato);
    EXPECT_EQ(scritto(), kSenzaElementi);
}

// "1+1+...": n characters, ending with "+" when n is even and with "1" when it is odd.
std::string lunga(size_t n) {
    // Even positions get '1' and odd ones '+', so no two operators touch: lunga(3) is "1+1", and
    // lunga(0) is empty.
    std::string s;
    while (s.size() < n) s += s.size() % 2 == 0 ? '1' : '+';
    return s;
}

TEST_F(EntryScreen, TokenThatDoesNotFitIsRefusedWhole) {
    // A token fits when the formula's length plus its own is at most 50. After 48 characters "ln("
    // would reach 51 and is refused; after the 47 of lunga(46) + "(" it ends exactly at 50, while
    // "cos(" would reach 51. Finishing needs no room, so a full formula ending with a digit is
    // accepted.
    const struct {
        std::string formula;
        int16_t codice;
        int16_t risultato;  // of the whole turn, as toGive gives it
        std::string dopo;
    } casi[] = {
        {lunga(48), 17, kRifiutato, lunga(48)},
        {lunga(48), 23, kRifiutato, lunga(48)},
        {lunga(48), 1, kAccettato, lunga(49)},
        {lunga(49), 17, kRifiutato, lunga(49)},
        {lunga(49), 12, kAccettato, lunga(50)},
        {lunga(50), 22, kRifiutato, lunga(50)},  // refused for its room before rule 1 could see it
        {lunga(46), 17, kAccettato, lunga(46) + "sen("},
        {lunga(46), 23, kAccettato, lunga(46) + "ln("},
        {lunga(46) + "(", 23, kAccettato, lunga(46) + "(ln("},
        {lunga(46) + "(", 18, kRifiutato, lunga(46) + "("},
        {lunga(49) + "2", 3, kRifiutato, lunga(49) + "2"},
        {lunga(49) + "2", 21, kRifiutato, lunga(49) + "2"},
        {lunga(49) + "2", kTermina, kFineAccettata, lunga(49) + "2"},
        {lunga(50), kTermina, kRifiutato, lunga(50)},  // ends with "+": the operator message
    };
    for (const auto& c : casi) {
        Formula f = formulaDa(c.formula);
        const int16_t open = f.ParOpen, close = f.ParClos;
        EXPECT_EQ(turno(f, c.codice), c.risultato) << c.formula << " " << c.codice;
        EXPECT_EQ(f.testo(), c.dopo) << c.codice;
        std::string messaggio = scritto();
        if (c.risultato == kRifiutato && c.codice != kTermina) {
            EXPECT_EQ(messaggio, kPiena) << c.codice;
            EXPECT_EQ(tastiPresi(), 1) << c.codice;
            EXPECT_EQ(f.ParOpen, open);
            EXPECT_EQ(f.ParClos, close);
            // No part of a refused token may stay behind: after 48 characters the "se" of "sen("
            // would still fit, yet both places must remain blank.
            for (size_t k = c.formula.size(); k < kFormulaSize; ++k) ASSERT_EQ(f.funzione[k], ' ');
        } else if (c.risultato != kRifiutato) {
            EXPECT_EQ(messaggio, "");
            EXPECT_EQ(tastiPresi(), 0);
        } else {
            EXPECT_EQ(messaggio, kFineOperatore);
            EXPECT_EQ(tastiPresi(), 1);
        }
    }
}

}  // namespace
