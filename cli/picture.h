// The picture of the rows of the command-line mode, in SVG: f over [a, b] with the shapes
// of each method, a panel for each method and each number of parts.
#pragma once

#include <cstdint>
#include <string>

#include "cli/options.h"
#include "cli/table.h"
#include "evaluator/plan.h"

// Above this many parts the shapes would be thinner than a line.
constexpr double kMassimoPartiDisegno = 500;
// The numbers of parts that one picture shows side by side at most.
constexpr int16_t kMassimoPartiAffiancate = 6;

// The picture of the n rows: for each method chosen that has shapes, in the order of -m,
// a panel for each row, all on the same axes and scale: the curve, finely
// sampled, broken where f is not defined and clipped outside a y-range that a pole cannot
// flatten; the method's shapes over the row's samples, taken again at the method's nodes,
// each drawn and a mark at each failing one; the part left out at b when the row misses
// its sample there; the axes; the panel's title with its number of parts where there are
// several, and a legend with its values and, with the exact value, the exact value and
// the error. A page 1200 wide: one panel alone, a row of up to four, or a grid of three
// a row, a method's panels starting a row of their own.
void disegna(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe, int16_t n);
