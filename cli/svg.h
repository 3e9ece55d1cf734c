// What every picture of the command-line mode shares: its SVG text built in memory, one
// page width and the sizes of its texts, numbers in the program's number format, the
// palette, and the file it goes to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluator/plan.h"
#include "platform/files.h"

// The colours of the pictures, a palette that colour-blind viewers can tell apart.
constexpr const char* kVermiglio = "#D55E00";
constexpr const char* kBlu = "#0072B2";
constexpr const char* kCeleste = "#56B4E9";
constexpr const char* kVerdeAzzurro = "#009E73";
constexpr const char* kArancio = "#E69F00";
constexpr const char* kPorpora = "#CC79A7";
constexpr const char* kGiallo = "#F0E442";

// Every picture is a page this wide: shown 1200 pixels wide, as a projector shows it, a
// unit of the page is a pixel.
constexpr int16_t kLarghezzaPagina = 1200;
// The sizes of the texts, in units of the page: the plain text, the smallest (the
// exponents, a name over the plot), the title of a page and that of a panel. None is
// smaller than 14 pixels on a page shown 1200 pixels wide, which a class reads from the
// back of the room.
constexpr double kCorpo = 16, kCorpoMinimo = 14, kCorpoTitolo = 20, kCorpoTitoloPannello = 17;
// How much wider than the plain text the bold text is.
constexpr double kGrassetto = 1.12;

// Appends to the text of a picture, as printf writes.
void aggiungiSvg(std::string& svg, const char* formato, ...) __attribute__((format(printf, 2, 3)));
// Appends a number in the program's number format.
void numeroSvg(std::string& svg, double v);
// A number in the program's number format.
std::string testoNumero(double v);
// The head of a page of kLarghezzaPagina by altezza units, white, and its end.
void apriSvg(std::string& svg, double altezza);
void chiudiSvg(std::string& svg);
// The formula, its interval and what follows them, as a title says them: "f(x) = x^2 su
// [0, 1]" and dopo.
std::string testoTitolo(const Piano& piano, double a, double b, const char* dopo);

// How wide a text is drawn at the size corpo, in the sans-serif font, a little wider
// than it is rather than narrower: its markup (<tspan ...>) takes no room and an entity
// (&#232;) is one character.
double larghezzaTesto(const std::string& testo, double corpo);
// The text in lines no wider than larghezza at the size corpo, broken at its blanks
// (never inside its markup); a word wider than that is a line of its own.
std::vector<std::string> righeDiTesto(const std::string& testo, double larghezza, double corpo);
// A text of one line or more at (x, y), its first baseline, broken as righeDiTesto breaks
// it, a line 1.25 times its size under the one before; attributi go into the element as
// they are (class, anchor, size). The baseline of its last line.
double testoSvg(std::string& svg, double x, double y, const std::string& testo, double larghezza, double corpo,
                const char* attributi);

// The one place where a picture reaches its file, as what is there asks (platform/files.h):
// false, with errno telling why and file what was refused, when it could not be written.
bool scriviSvg(const std::string& svg, const char* percorso, PendingFile& file);
