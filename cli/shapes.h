// The shapes that draw a method over the function in a panel, one kind for each kind of
// the methods' rows (integration/methods.h: Forme), with the swatches of their legend
// and the marks every panel shares: a sample, a failing one, the curve leaving the range,
// the part left out at b.
#pragma once

#include <cstdint>
#include <string>

#include "cli/panel.h"
#include "integration/methods.h"

// The swatches of a legend's entries.
enum class Riquadro : int16_t {
    nessuno,
    eccesso,
    difetto,
    trapezio,
    puntoMedio,
    parabola,
    curva,
    campione,
    fallito,
    taglio,
    mancante,
};

// How the shapes of a kind are drawn: the title of its panel, its name in the titles of
// a row of panels, what they show in the help's words, the shapes, and a legend's entry
// for each of the method's values with its swatch, then the one of its error.
struct Disegnate {
    const char* titolo;
    const char* nome;
    const char* aiuto;  // CP437, as the help is written
    // Draws the shapes over the samples, at least one: the abscissa where they end.
    long double (*disegnaForme)(std::string& svg, const Pannello& p, const Campioni& c);
    // Widens [y0, y1] to hold the shapes where they reach beyond their samples; nullptr
    // where no shape does.
    void (*estremi)(const Campioni& c, long double& y0, long double& y1);
    const char* voci[kMostValues];
    Riquadro riquadri[kMostValues];
    const char* voceErrore;
};
// The shapes of a kind; for Forme::nessuna, only the help's words, and no shapes.
const Disegnate& disegnateDi(Forme forme);

// The swatch s in its box, whose lower left corner is at (x, y), painted as the panel
// paints what it names.
void riquadro(std::string& svg, Riquadro s, const Pannello& p, double x, double y);

// The marks: a sample, a failing sample on the axis, the curve leaving the range through
// the top (sopra) or the bottom edge, and the part left out from x to the right edge of
// the area.
void punto(std::string& svg, const char* classe, double x, double y, double r);
void croce(std::string& svg, const char* classe, double x, double y, double s);
void taglio(std::string& svg, const char* classe, double x, double y, bool sopra);
void parteEsclusa(std::string& svg, const Pannello& p, double x);

// The stroke of the curve f(x).
extern const char* const kStileCurva;
