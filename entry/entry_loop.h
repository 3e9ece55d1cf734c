// The function entry loop of menu choice 1.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "console/words.h"

// Begins a new formula and builds it one token a turn until the finish token is accepted;
// then sets ins to 1.
void inserisciFunzione(char (&funzione)[kFormulaSize], int16_t& lung, int16_t& ParOpen, int16_t& ParClos,
                       int16_t& ins, char (&Input)[kInputSize]);
