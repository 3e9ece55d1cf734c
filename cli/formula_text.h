// A formula typed on the command line, spelled with the token table's own texts.
#pragma once

#include <cstdint>

#include "console/formula.h"

// Splits testo into tokens (blanks allowed between them) and appends them one by one with
// the entry loop's own aggiungiElemento, each judged by the same checks, then the finish
// checks. False after a refusal, which is written on the console: the text of the entry's
// message (no key prompt, no key awaited), the formula and a caret under the refused
// token.
bool leggiFormula(const char* testo, char (&funzione)[kFormulaSize], int16_t& lung);

// Writes prefisso and testo, a word of the command line, on a line, and a caret under its
// character at posizione (past its end: under the end) on the next.
void scriviCaret(const char* prefisso, const char* testo, int16_t posizione);
