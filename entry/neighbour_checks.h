// The checks of a token just appended against the characters before it.
#pragma once

#include <cstdint>

#include "console/check_results.h"
#include "console/formula.h"

// Judges the token whose last character stands at indice (the "(" of a function token).
// fine is what toGive gave for it: kRifiutato means nothing was appended and nothing is
// judged. Returns kRifiutato when the token is refused: its message is written, the
// parenthesis count that toGive raised for it is lowered again, and the caller takes the
// token back and waits for a key. kAccettato otherwise. Reads nothing beyond indice.
int16_t ctrlIRT(const int16_t& indice, const char (&funz)[kFormulaSize], int16_t fine, int16_t& open, int16_t& close);
