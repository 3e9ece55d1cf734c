// What may follow what: every token against every kind of character before it, with the
// message, the counts after the refusal and the keys taken inside the check.
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "support/entry_console.h"
#include "support/entry_texts.h"

namespace {

struct Rifiuto {
    std::string messaggio;
    int tasti;  // waited for inside the check, before the loop's own key
};

const std::string kNonPreceduto =
    "Non ci pu\x95 essere questo simbolo non preceduto da una operazione semplice\no da una parentesi aperta\n";

const std::map<std::string, Rifiuto> kRifiuti = {
    {"first", {kPrimoCarattere, 0}},
    {"1", {kNessunaAperta, 0}},
    {"3", {kSimboliVicini, 0}},
    {"4", {kXVicine, 0}},
    {"5a", {"\nNon ci pu\x95 essere una parentesi chiusa preceduta da simboli semplici\n", 0}},
    {"5b", {kVicinoAperta, 1}},
    {"6a", {"Non ci pu\x95 essere questo simbolo preceduto da un numero\n", 0}},
    {"6b", {kNonPreceduto, 0}},
    {"6c", {kNonPreceduto, 0}},
    {"7", {kCifraDopo, 1}},
};

// Columns: the new token.
enum Colonna { Cifra, X, PiuMeno, PerDivisoPotenza, Funzione, Logaritmo, Aperta, Chiusa };
const std::vector<int16_t> kCodici[] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11}, {12, 13}, {14, 15, 16}, {17, 18, 19, 20}, {23}, {21}, {22},
};

// Rows: the character before it, each with formulas that end with it.
const struct {
    std::vector<std::string> formule;
    const char* esito[8];  // by column: "yes", or the rule that refuses
} kRighe[] = {
    {{""}, {"yes", "yes", "yes", "first", "yes", "yes", "yes", "1"}},
    {{"5", "(0", "sen(x+9", "2-(3"}, {"yes", "4", "yes", "yes", "6b", "6c", "6a", "yes"}},
    {{"x", "(x", "2+x", "sen(x", "tan(x", "cos(x"}, {"7", "4", "yes", "yes", "6b", "6c", "yes", "yes"}},
    {{"+", "-", "2+", "x-", "(2*", "x/", "sen(x*"}, {"yes", "yes", "3", "3", "yes", "yes", "yes", "5a"}},
    {{"2^", "(x^", "(3)^"}, {"yes", "yes", "3", "3", "6b", "6c", "yes", "5a"}},
    {{"(", "sen(", "cos(", "tan(", "rad(", "ln(", "2+(", "x^(", "((", "-(", "cos(("},
     {"yes", "yes", "3", "3", "yes", "yes", "yes", "5b"}},
    {{"(x)", "sen(2)", "((x)", "(1+(2))"}, {"7", "4", "yes", "yes", "6b", "6c", "yes", "yes"}},
};

std::string esitoAtteso(const std::string& formula, int colonna, const char* riga) {
    Formula f = formulaDa(formula);
    // With no "(" left open, a ")" is refused for that first.
    if (colonna == Chiusa && f.ParOpen == f.ParClos) return "1";
    // The "s" of cos stands three places before a "(" typed right after cos( and one more
    // character.
    size_t n = formula.size();
    if (colonna == Aperta && n >= 5 && formula.compare(n - 5, 4, "cos(") == 0) return "6b";
    return riga;
}

using NeighbourChecks = EntryConsole;

TEST_F(NeighbourChecks, WhatMayFollowWhat) {
    for (const auto& riga : kRighe) {
        for (const std::string& formula : riga.formule) {
            for (int colonna = Cifra; colonna <= Chiusa; ++colonna) {
                for (int16_t codice : kCodici[colonna]) {
                    const std::string esito = esitoAtteso(formula, colonna, riga.esito[colonna]);
                    const std::string caso = "'" + formula + "' then code " + std::to_string(codice);
                    Formula f = formulaDa(formula);
                    const Formula prima = f;
                    int16_t risultato = turno(f, codice);
                    std::string messaggio = scritto();
                    int tasti = tastiPresi();
                    if (esito == "yes") {
                        const std::string token = kTesti[codice];
                        EXPECT_EQ(risultato, kAccettato) << caso;
                        EXPECT_EQ(f.testo(), formula + token) << caso;
                        EXPECT_EQ(f.ParOpen, prima.ParOpen + (token.back() == '(' ? 1 : 0)) << caso;
                        EXPECT_EQ(f.ParClos, prima.ParClos + (token == ")" ? 1 : 0)) << caso;
                        EXPECT_EQ(messaggio, "") << caso;
                        EXPECT_EQ(tasti, 0) << caso;
                        continue;
                    }
                    const Rifiuto& r = kRifiuti.at(esito);
                    EXPECT_EQ(risultato, esito == "first" ? 1 : 3) << caso;
                    EXPECT_EQ(messaggio, r.messaggio) << caso << ", rule " << esito;
                    EXPECT_EQ(tasti, r.tasti) << caso << ", rule " << esito;
                    EXPECT_EQ(f.testo(), formula) << caso;
                    EXPECT_EQ(f.ParOpen, prima.ParOpen) << caso;
                    EXPECT_EQ(f.ParClos, prima.ParClos) << caso;
                }
            }
        }
    }
}

TEST_F(NeighbourChecks, NothingIsJudgedAfterToGiveRefused) {
    // The formula "5+" would refuse an operator, and a ")" with none open; fine = 1 means
    // toGive wrote nothing, so the position is not looked at.
    Formula f = formulaDa("5+");
    f.funzione[2] = '*';
    f.ParClos = 3;
    int16_t indice = 2;
    EXPECT_EQ(mostra(ctrlIRT(indice, f.funzione, kRifiutato, f.ParOpen, f.ParClos)), kAccettato);
    EXPECT_EQ(f.ParClos, 3);
    EXPECT_EQ(scritto(), "");
    EXPECT_EQ(tastiPresi(), 0);
}

}  // namespace
