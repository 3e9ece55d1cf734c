// The picture of the convergence: the absolute error of each method against the number of
// parts, on logarithmic axes, beside the lines that an error of order 1, 2 and 4 follows.
#pragma once

#include <cstdint>
#include <string>

#include "cli/options.h"
#include "cli/table.h"
#include "evaluator/plan.h"

// Writes the picture of the n rows: a series for each method chosen, in the order of -m,
// each with its own colour and mark, its errors' absolute values at the numbers of parts
// of the rows, joined in the order of n; a series whose errors are another's drawn once,
// the legend naming both; the bound of each error, how far the nine-character fields can
// have moved its value, a dashed line of the series' colour over a light band, and a
// point within it drawn hollow; a point whose value rests on a row that missed its
// sample at b ringed; the reference lines of slope -1, -2 and -4 through a point just
// above the first series' first error. An error of 0 has no place on the axes: it is left
// out, and the legend says how many were.
void disegnaConvergenza(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe,
                        int16_t n);
