// Every answer the user types is a number. A word is read into Input, its form checked by
// ctrl, and only an accepted word is converted and compared with its range.
#pragma once

#include <cstdint>

#include "console/check_results.h"
#include "console/words.h"

// kAccettato when the word is a plain decimal number (a sign, digits, one point),
// kRifiutato otherwise. Never looks beyond position 49.
int16_t ctrl(const char (&min)[kInputSize]);

// The sign and the digits before the point, modulo 65536 into 16 bits.
int16_t valoreIntero(const char (&Input)[kInputSize]);

// The decimal reading of the whole word, as atof reads it.
double valoreDouble(const char (&Input)[kInputSize]);

// One try of the read with messages, for an answer that names one of N choices: reads a
// word; "Valore non valido" when ctrl refuses it, "Valore non supportato" and a key wait
// when its integer value is not 1 to N. True, with the answer, when it is accepted; the
// caller draws its page or prompt again otherwise.
bool rispostaValida(char (&Input)[kInputSize], int16_t N, int16_t& risposta);

// One try of the silent read of a value: reads a word; true, with its double value,
// when ctrl accepts it.
bool valoreValido(char (&Input)[kInputSize], double& valore);
