// The picture of one row of the command-line mode, in SVG: f over [a, b] with the shapes
// of each method drawn in a panel of its own.
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/table.h"
#include "evaluator/plan.h"

// Above this many parts the shapes would be thinner than a line.
constexpr double kMassimoPartiDisegno = 500;

// The picture of riga: the curve, finely sampled, broken where f is not defined and
// clipped outside a y-range that a pole cannot flatten; the shapes of each method chosen
// that has shapes, each in a panel of its own; the samples, taken again at the row's
// nodes, a mark at each failing one; the part left out at b when the row misses its
// sample there; the axes, and a legend with the value of each integral and, with the
// exact value, the exact value and the errors.
void disegna(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella& riga);
