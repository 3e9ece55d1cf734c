// What every picture of the command-line mode shares: its SVG text built in memory,
// numbers in the program's number format, the palette, and the file it goes to.
#pragma once

#include <cstdint>
#include <string>

#include "evaluator/plan.h"
#include "platform/files.h"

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
