// The picture of the convergence: the absolute error of each method against the number of
// parts, on logarithmic axes, beside the lines that an error of order 1, 2 and 4 follows.
#pragma once

#include <cstdint>
#include <string>

#include "cli/table.h"

// The methods one picture may show.
constexpr int16_t kMassimoSerie = 8;

// One method's errors, a value for each row where presente is true.
struct SerieErrori {
    const char* nome;       // in the picture's ids: letters only
    const char* etichetta;  // in its legend
    double errori[kMaxRows];
    bool presenti[kMaxRows];
};

// The series of the table's error columns that the rows hold, in the order of the columns.
int16_t serieDalleRighe(const Riga (&righe)[kMaxRows], const Presenti (&presenti)[kMaxRows], int16_t n,
                        SerieErrori (&serie)[kMassimoSerie]);

// Writes the picture: for each series its errors, their absolute values, at the numbers of
// parts of the n rows, joined in the order of n; a row that segnati marks (the sample at b
// left out) drawn ringed; the reference lines of slope -1, -2 and -4 through a point just
// above the first series' first error. An error of 0 has no place on the axes: it is left
// out, and the legend says how many were.
void disegnaConvergenza(std::string& svg, const Piano& piano, double a, double b, double esatto,
                        const double (&parti)[kMaxRows], const bool (&segnati)[kMaxRows], int16_t n,
                        const SerieErrori* serie, int16_t quante);
