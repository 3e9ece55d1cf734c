// The checks of a token just appended against the characters before it.
#pragma once

#include <cstdint>

#include "console/formula.h"

// Judges the token whose last character stands at indice (the "(" of a function token).
// fine is what toGive gave for it: 1 means nothing was appended and nothing is judged.
// Returns 1 when the token is refused: its message is written, the parenthesis count that
// toGive raised for it is lowered again, and the caller takes the token back and waits
// for a key. Reads nothing beyond indice.
int16_t ctrlIRT(const int16_t& indice, const char (&funz)[kFormulaSize], int16_t fine, int16_t& open, int16_t& close);
