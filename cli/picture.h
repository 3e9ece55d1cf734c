// The picture of one row: f over [a, b] with the rectangles and trapezoids of the sums.
#pragma once

#include <cstdint>
#include <cstdio>

#include "cli/table.h"

// Above this many parts the shapes would be thinner than a line.
constexpr double kMassimoPartiDisegno = 500;

// Writes an SVG picture of the formula over [a, b] for the row riga: the curve, finely
// sampled (failing samples leave a gap), the shapes of metodo, the axes and a legend
// with the value of each integral. segnalazioniCurva counts the curve's failing points
// and the reports of the mathematical functions there.
void disegna(std::FILE* file, const Piano& piano, double a, double b, int16_t metodo, const Riga& riga,
             SegnalazioniContate& segnalazioniCurva);
