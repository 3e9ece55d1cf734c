// The entry screen, the token table and the appending of one token to the formula.
#pragma once

#include <cstdint>

#include "console/check_results.h"
#include "console/formula.h"

// Token codes of the table shown by menu: 1-9 and 10 are the digits 1-9 and 0, then
// x, the five operators, the four four-letter functions, the two parentheses, ln and
// the finish token.
constexpr int16_t kPrimoCodice = 1;
constexpr int16_t kUltimoCodice = 24;
constexpr int16_t kTermina = 24;

// What each code writes into the formula; the finish token writes nothing. The command
// line spells a formula with these same texts.
constexpr const char* kSimbolo[kUltimoCodice + 1] = {
    "",  "1", "2", "3", "4",    "5",    "6",    "7",    "8", "9", "0",   "x", "+",
    "-", "*", "/", "^", "sen(", "cos(", "tan(", "rad(", "(", ")", "ln(", "",
};

// Writes the entry screen with the two parenthesis counts, up to "f(x)= "; the caller has
// cleared the screen and writes the formula right after it.
void menu(int16_t open, int16_t close);

// Appends the token scelta at position i of funz. Results:
//   kAccettato      appended: i holds the position of its last character (the "(" of a
//                   function) and the count of a parenthesis has been raised;
//   kRifiutato      refused, its message written, nothing changed;
//   kFineAccettata  the finish token passed the finish checks, nothing changed.
int16_t toGive(char (&funz)[kFormulaSize], int16_t& i, int16_t scelta, int16_t& ParOpen, int16_t& ParClos);
