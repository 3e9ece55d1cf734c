// What one method gives for one number of parts, whoever shows it: the dialog writes its
// values, the command line lays them out in columns, cells and pictures.
#pragma once

#include <cstdint>

#include "integration/last_sample.h"

// The levels a Romberg table may have: its rows, and the values of its last row.
constexpr int16_t kMostLevels = 20;
// The values one method gives at most: Romberg's row of the last level.
constexpr int16_t kMostValues = kMostLevels;

struct RisultatoMetodo {
    // The method's values, in the order of its columns, in extended precision: each is
    // rounded to a double where it is written, and a difference from it is taken before.
    long double valori[kMostValues] = {};
    int16_t dati = 0;      // how many of them there are
    int64_t campioni = 0;  // the samples taken
    int64_t falliti = 0;   // the samples whose evaluation failed, each counted as 0
    // The reports of the mathematical functions, and the first of them, its "\n"
    // included; nullptr when there was none.
    int64_t segnalazioni = 0;
    const char* primaSegnalazione = nullptr;
    // Where the last sample lies against b, where the number of parts is known.
    UltimoCampione ultimo;
    // The values that rest on a loop that missed its sample at b: the row's own, and
    // every entry of a table built from such a level's.
    bool segnati[kMostValues] = {};
    // For each value, how far the nine-character fields of its samples can have moved it
    // from the same rule on the samples with no field, where it has been computed.
    long double limiti[kMostValues] = {};
    bool conLimiti = false;
};
