// The entry screen, the token table and the appending of one token to the formula.
#pragma once

#include <cstdint>

#include "console/check_results.h"
#include "console/formula.h"
#include "console/function_table.h"
#include "entry/outcome.h"

// Token codes of the table shown by menu: 1-9 and 10 are the digits 1-9 and 0, then
// x, the five operators, the four four-letter functions, the two parentheses, ln and
// the finish token.
constexpr int16_t kPrimoCodice = 1;
constexpr int16_t kUltimoCodice = 24;
constexpr int16_t kTermina = 24;

// What each code writes into the formula; the finish token writes nothing. The functions'
// spellings are their rows' in the table of functions. The command line spells a formula
// with these same texts.
constexpr const char* simboloFunzione(int16_t codice) { return rigaDiCodice(codice)->simbolo; }
constexpr const char* kSimbolo[kUltimoCodice + 1] = {
    "",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "0",
    "x",
    "+",
    "-",
    "*",
    "/",
    "^",
    simboloFunzione(17),
    simboloFunzione(18),
    simboloFunzione(19),
    simboloFunzione(20),
    "(",
    ")",
    simboloFunzione(23),
    "",
};

// The code of the token whose text begins at testo, its length in n; 0, with n 1, where
// no token's text does. A formula typed as text is read with it, token by token; the
// finish token has no text.
int16_t codiceDiTesto(const char* testo, int16_t& n);

// Writes the entry screen with the two parenthesis counts, up to "f(x)= "; the caller has
// cleared the screen and writes the formula right after it.
void menu(int16_t open, int16_t close);

// Appends the token scelta at position i of funz. Results:
//   kAccettato      appended: i holds the position of its last character (the "(" of a
//                   function) and the count of a parenthesis has been raised;
//   kRifiutato      refused, nothing changed; the message says why;
//   kFineAccettata  the finish token passed the finish checks, nothing changed.
// Writes nothing and waits for nothing: the caller shows the message.
Esito toGive(char (&funz)[kFormulaSize], int16_t& i, int16_t scelta, int16_t& ParOpen, int16_t& ParClos);
