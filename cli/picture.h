// The pictures of the command-line mode, in SVG: the picture of one row, f over [a, b]
// with the rectangles and trapezoids of the sums, and what every picture shares: its
// text built in memory, numbers in the program's number format, and the file it goes to.
#pragma once

#include <cstdint>
#include <string>

#include "cli/table.h"
#include "platform/files.h"

// Above this many parts the shapes would be thinner than a line.
constexpr double kMassimoPartiDisegno = 500;

// The colours of the pictures, a palette that colour-blind viewers can tell apart.
constexpr const char* kVermiglio = "#D55E00";
constexpr const char* kBlu = "#0072B2";
constexpr const char* kCeleste = "#56B4E9";
constexpr const char* kVerdeAzzurro = "#009E73";
constexpr const char* kArancio = "#E69F00";
constexpr const char* kPorpora = "#CC79A7";

// Appends to the text of a picture, as printf writes.
void aggiungiSvg(std::string& svg, const char* formato, ...) __attribute__((format(printf, 2, 3)));
// Appends a number in the program's number format.
void numeroSvg(std::string& svg, double v);
// The head of a picture of larghezza by altezza pixels on a white page, and its end.
void apriSvg(std::string& svg, int16_t larghezza, int16_t altezza);
void chiudiSvg(std::string& svg);
// The title line: f(x) = the formula, on [a, b], then what follows is the caller's.
void titoloSvg(std::string& svg, const Piano& piano, double a, double b, double x, double y);

// The one place where a picture reaches its file, as what is there asks (platform/files.h):
// false, with errno telling why and file what was refused, when it could not be written.
bool scriviSvg(const std::string& svg, const char* percorso, PendingFile& file);

// The picture of the row riga: the curve, finely sampled, broken where f is not defined and
// clipped outside a y-range that a pole cannot flatten; the shapes of metodo, the
// rectangles and the trapezoids each in a panel of its own when both are drawn; the
// samples, a mark at each failing one; the part left out at b when the row misses its
// sample there; the axes, and a legend with the value of each integral and, with
// conEsatto, the exact value and the errors.
void disegna(std::string& svg, const Piano& piano, double a, double b, int16_t metodo, const Riga& riga,
             const Presenti& presenti, bool conEsatto, double esatto);
