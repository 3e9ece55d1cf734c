// The checks of a token just appended against the characters before it.
#pragma once

#include <cstdint>

#include "console/check_results.h"
#include "console/formula.h"
#include "entry/outcome.h"

// Judges the token whose last character stands at indice (the "(" of a function token).
// fine is what toGive gave for it: kRifiutato means nothing was appended and nothing is
// judged. Gives kRifiutato when the token is refused, with the message that says why: the
// parenthesis count that toGive raised for it has been lowered again, and the caller
// takes the token back, shows the message and waits for a key. kAccettato otherwise.
// Reads nothing beyond indice; writes nothing and waits for nothing.
Esito ctrlIRT(const int16_t& indice, const char (&funz)[kFormulaSize], int16_t fine, int16_t& open, int16_t& close);
