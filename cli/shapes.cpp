// Each kind of shape is drawn from the samples of its panel in the panel's pixels; its
// swatch in the legend is drawn with the same style, so that it looks as what it names.
#include "cli/shapes.h"

#include <algorithm>
#include <cmath>

#include "cli/legend.h"
#include "cli/svg.h"

const char* const kStileCurva = "fill=\"none\" stroke=\"black\" stroke-width=\"2\" stroke-linejoin=\"round\"";

namespace {

// How a kind of shape is painted. The rectangles by excess are only outlined, so that no
// two kinds of area ever blend.
struct Stile {
    const char* classe;
    const char* riempimento;
    double opacita;
    const char* contorno;
    double spessore;  // times the panel's stroke
};
constexpr Stile kStileEccesso{"eccesso", "none", 1, kVermiglio, 1.6};
constexpr Stile kStileDifetto{"difetto", kCeleste, 0.55, kBlu, 1};
constexpr Stile kStileTrapezio{"trapezio", kVerdeAzzurro, 0.35, kVerdeAzzurro, 1};
constexpr Stile kStilePuntoMedio{"puntomedio", kPorpora, 0.45, kPorpora, 1.2};
constexpr Stile kStileParabola{"parabola", kArancio, 0.4, kVermiglio, 1.2};
constexpr Stile kStileMancante{"mancante", "url(#tratteggio)", 1, "#555555", 1};

// A style over parts too narrow for an outline each: the fill alone.
Stile senzaContorno(Stile s, const Pannello& p) {
    if (p.strette) s.contorno = "none";
    return s;
}

void stile(std::string& svg, const Stile& s, double tratto) {
    aggiungiSvg(svg, " fill=\"%s\"", s.riempimento);
    if (s.opacita < 1) aggiungiSvg(svg, " fill-opacity=\"%.2f\"", s.opacita);
    aggiungiSvg(svg, " stroke=\"%s\" stroke-width=\"%.2f\"", s.contorno, s.spessore * tratto);
}

// Two points of a shape, in pixels: its corners, or the tops of its sides.
struct Angoli {
    double xa, ya, xb, yb;
};

// The rectangle between two corners.
void rettangolo(std::string& svg, const char* classe, const Stile& s, double tratto, const Angoli& a) {
    aggiungiSvg(svg, "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", classe,
                std::fmin(a.xa, a.xb), std::fmin(a.ya, a.yb), std::fabs(a.xb - a.xa), std::fabs(a.yb - a.ya));
    stile(svg, s, tratto);
    svg += "/>\n";
}

// The trapezoid from the axis at zero up to the tops of its two sides.
void trapezio(std::string& svg, const char* classe, const Stile& s, double tratto, const Angoli& a, double zero) {
    aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\"", classe, a.xa, zero,
                a.xa, a.ya, a.xb, a.yb, a.xb, zero);
    stile(svg, s, tratto);
    svg += "/>\n";
}

// The area from the axis at zero up to a parabola from (xa, ya) to (xb, yb): a quadratic
// Bézier curve whose control point lies over the middle of the two, which is the graph of
// a parabola, this one when yc is its control point's height.
void sottoParabola(std::string& svg, const char* classe, const Stile& s, double tratto, const Angoli& a, double yc,
                   double zero) {
    aggiungiSvg(svg, "<path class=\"%s\" d=\"M%.2f,%.2f L%.2f,%.2f Q%.2f,%.2f %.2f,%.2f L%.2f,%.2f Z\"", classe, a.xa,
                zero, a.xa, a.ya, (a.xa + a.xb) / 2, yc, a.xb, a.yb, a.xb, zero);
    stile(svg, s, tratto);
    svg += "/>\n";
}

// The tops of a line of steps: step k ends at xs[k], at the height ys[k].
struct Gradini {
    const double* xs;
    const double* ys;
    int16_t n;
};

// The rectangles by excess outlined as one line of steps, up from the axis at x, across the
// top of each and down again: over narrow parts, where their sides would cover the fill
// by defect.
void gradini(std::string& svg, const char* classe, double x, double zero, const Gradini& g) {
    aggiungiSvg(svg, "<path class=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" d=\"M%.2f,%.2f", classe,
                kVermiglio, x, zero);
    for (int16_t k = 0; k < g.n; ++k) aggiungiSvg(svg, " V%.2f H%.2f", g.ys[k], g.xs[k]);
    aggiungiSvg(svg, " V%.2f\"/>\n", zero);
}

// Excess rectangles take the height at the right end of each step, defect rectangles the
// height at its left end; the outlines by excess are drawn over the filled ones by defect.
long double disegnaRettangoli(std::string& svg, const Pannello& p, const Campioni& c) {
    const Stile difetto = senzaContorno(kStileDifetto, p);
    for (int16_t k = 0; k + 1 < c.m; ++k)
        rettangolo(svg, difetto.classe, difetto, p.tratto,
                   {pixelX(p, c.x[k]), pixelY(p, 0), pixelX(p, c.x[k + 1]), pixelY(p, c.y[k])});
    if (!p.strette) {
        for (int16_t k = 0; k + 1 < c.m; ++k)
            rettangolo(svg, kStileEccesso.classe, kStileEccesso, p.tratto,
                       {pixelX(p, c.x[k]), pixelY(p, 0), pixelX(p, c.x[k + 1]), pixelY(p, c.y[k + 1])});
    } else if (c.m > 1) {
        double xs[kPictureSamples], ys[kPictureSamples];
        for (int16_t k = 0; k + 1 < c.m; ++k) {
            xs[k] = pixelX(p, c.x[k + 1]);
            ys[k] = pixelY(p, c.y[k + 1]);
        }
        gradini(svg, "eccesso", pixelX(p, c.x[0]), pixelY(p, 0), {xs, ys, static_cast<int16_t>(c.m - 1)});
    }
    return c.x[c.m - 1];
}

long double disegnaTrapezi(std::string& svg, const Pannello& p, const Campioni& c) {
    const Stile s = senzaContorno(kStileTrapezio, p);
    for (int16_t k = 0; k + 1 < c.m; ++k)
        trapezio(svg, s.classe, s, p.tratto,
                 {pixelX(p, c.x[k]), pixelY(p, c.y[k]), pixelX(p, c.x[k + 1]), pixelY(p, c.y[k + 1])}, pixelY(p, 0));
    return c.x[c.m - 1];
}

// Each sample is the middle of its part: the rectangle reaches half a step to either side.
long double disegnaPuntiMedi(std::string& svg, const Pannello& p, const Campioni& c) {
    const Stile s = senzaContorno(kStilePuntoMedio, p);
    const long double meta = c.passo / 2.0L;
    for (int16_t k = 0; k < c.m; ++k)
        rettangolo(svg, s.classe, s, p.tratto,
                   {pixelX(p, c.x[k] - meta), pixelY(p, 0), pixelX(p, c.x[k] + meta), pixelY(p, c.y[k])});
    return c.x[c.m - 1] + meta;
}

// The value at the middle of x0 and x2 of the parabola through the three points.
long double valoreAMeta(const long double (&x)[3], const long double (&y)[3]) {
    const long double m = (x[0] + x[2]) / 2;
    long double v = 0;
    for (int k = 0; k < 3; ++k) {
        long double peso = 1;
        for (int j = 0; j < 3; ++j)
            if (j != k) peso *= (m - x[j]) / (x[k] - x[j]);
        v += peso * y[k];
    }
    return v;
}

// The three samples of the pair of parts from sample k.
struct Coppia {
    long double x[3], y[3];
};
Coppia coppia(const Campioni& c, int16_t k) {
    return {{c.x[k], c.x[k + 1], c.x[k + 2]}, {c.y[k], c.y[k + 1], c.y[k + 2]}};
}

// The highest and lowest points of each parabola, at its vertex where that lies over its
// pair of parts.
void estremiParabole(const Campioni& c, long double& y0, long double& y1) {
    for (int16_t k = 0; k + 2 < c.m; k = static_cast<int16_t>(k + 2)) {
        const auto [x, y] = coppia(c, k);
        // y = y0 + d1 (t - x0) + d2 (t - x0)(t - x1), by divided differences.
        const long double d1 = (y[1] - y[0]) / (x[1] - x[0]);
        const long double d2 = ((y[2] - y[1]) / (x[2] - x[1]) - d1) / (x[2] - x[0]);
        if (d2 == 0) continue;
        const long double t = (x[0] + x[1]) / 2 - d1 / (2 * d2);
        if (!(t > x[0] && t < x[2])) continue;
        const long double v = y[0] + d1 * (t - x[0]) + d2 * (t - x[0]) * (t - x[1]);
        y0 = std::min(y0, v);
        y1 = std::max(y1, v);
    }
}

// Over each pair of parts the parabola through its three samples, the area under it
// filled; a last part without its pair is left to the part left out.
long double disegnaParabole(std::string& svg, const Pannello& p, const Campioni& c) {
    const Stile s = senzaContorno(kStileParabola, p);
    int16_t k = 0;
    for (; k + 2 < c.m; k = static_cast<int16_t>(k + 2)) {
        const auto [x, y] = coppia(c, k);
        // The Bézier curve's middle is a quarter of each end and half its control point.
        const long double controllo = 2 * valoreAMeta(x, y) - (y[0] + y[2]) / 2;
        sottoParabola(svg, s.classe, s, p.tratto,
                      {pixelX(p, x[0]), pixelY(p, y[0]), pixelX(p, x[2]), pixelY(p, y[2])}, pixelY(p, controllo),
                      pixelY(p, 0));
    }
    return c.x[k];
}

}  // namespace

const Disegnate& disegnateDi(Forme forme) {
    static constexpr Disegnate kRettangoliDisegnati{"Rettangoli: destra e sinistra",
                                                    "Rettangoli",
                                                    "i rettangoli con f all'estremo destro e sinistro",
                                                    disegnaRettangoli,
                                                    nullptr,
                                                    {"Destra = ", "Sinistra = ", "Medio = "},
                                                    {Riquadro::eccesso, Riquadro::difetto, Riquadro::nessuno},
                                                    "Errore del medio = "};
    static constexpr Disegnate kTrapeziDisegnati{"Trapezi",
                                                 "Trapezi",
                                                 "i trapezi tra campioni vicini",
                                                 disegnaTrapezi,
                                                 nullptr,
                                                 {"Trapezi = "},
                                                 {Riquadro::trapezio},
                                                 "Errore = "};
    static constexpr Disegnate kPuntiMediDisegnati{"Punto medio: f a met&#224; di ogni parte",
                                                   "Punto medio",
                                                   "i rettangoli alti quanto f a met\x85 della parte",
                                                   disegnaPuntiMedi,
                                                   nullptr,
                                                   {"Punto medio = "},
                                                   {Riquadro::puntoMedio},
                                                   "Errore = "};
    static constexpr Disegnate kParaboleDisegnate{"Simpson: una parabola per ogni coppia di parti",
                                                  "Simpson",
                                                  "la parabola per ogni coppia di parti",
                                                  disegnaParabole,
                                                  estremiParabole,
                                                  {"Simpson = "},
                                                  {Riquadro::parabola},
                                                  "Errore = "};
    static constexpr Disegnate kNessuna{"", "", "nessuno: i suoi errori con --svg-convergenza", nullptr, nullptr, {},
                                        {}, ""};
    switch (forme) {
    case Forme::rettangoli: return kRettangoliDisegnati;
    case Forme::trapezi: return kTrapeziDisegnati;
    case Forme::puntiMedi: return kPuntiMediDisegnati;
    case Forme::parabole: return kParaboleDisegnate;
    case Forme::nessuna: break;
    }
    return kNessuna;
}

void punto(std::string& svg, const char* classe, double x, double y, double r) {
    aggiungiSvg(svg, "<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"black\"/>\n", classe, x, y, r);
}

// A hollow cross: dark arms around a light core, visible on any shape.
void croce(std::string& svg, const char* classe, double x, double y, double s) {
    aggiungiSvg(svg, "<g class=\"%s\">", classe);
    for (const char* colore : {"black", "white"})
        aggiungiSvg(svg,
                    "<path d=\"M%.2f,%.2f L%.2f,%.2f M%.2f,%.2f L%.2f,%.2f\" stroke=\"%s\" stroke-width=\"%.2f\" "
                    "stroke-linecap=\"round\"/>",
                    x - s, y - s, x + s, y + s, x - s, y + s, x + s, y - s, colore, colore[0] == 'b' ? 3.4 : 1.4);
    svg += "</g>\n";
}

// A triangle on the edge of the area, pointing out of it: the curve leaves the range here.
void taglio(std::string& svg, const char* classe, double x, double y, bool sopra) {
    double base = sopra ? y + 8 : y - 8;
    aggiungiSvg(svg,
                "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\" fill=\"%s\" stroke=\"black\" "
                "stroke-width=\"0.8\"/>\n",
                classe, x, y, x - 5, base, x + 5, base, kGiallo);
}

void parteEsclusa(std::string& svg, const Pannello& p, double x) {
    rettangolo(svg, kStileMancante.classe, kStileMancante, 1, {x, p.alto, p.destra, p.basso});
}

void riquadro(std::string& svg, Riquadro s, const Pannello& p, double x, double y) {
    // The outlines of the shapes, however thin over many parts, are at least a pixel here.
    const double tratto = std::fmax(p.tratto, 1);
    const double l = kLatoRiquadro, h = kAltezzaRiquadro;
    switch (s) {
    case Riquadro::nessuno: break;
    case Riquadro::eccesso:
        if (p.strette) {
            const double xs[] = {x + l / 2, x + l}, ys[] = {y - h / 2, y - h};
            gradini(svg, "simbolo", x, y, {xs, ys, 2});
        } else {
            rettangolo(svg, "simbolo", kStileEccesso, tratto, {x, y, x + l, y - h});
        }
        break;
    case Riquadro::difetto:
        rettangolo(svg, "simbolo", senzaContorno(kStileDifetto, p), tratto, {x, y, x + l, y - h});
        break;
    case Riquadro::trapezio:
        trapezio(svg, "simbolo", senzaContorno(kStileTrapezio, p), tratto, {x, y - h / 2, x + l, y - h}, y);
        break;
    case Riquadro::puntoMedio:
        rettangolo(svg, "simbolo", senzaContorno(kStilePuntoMedio, p), tratto, {x, y, x + l, y - h});
        punto(svg, "simbolo", x + l / 2, y - h, 2);
        break;
    case Riquadro::parabola:
        sottoParabola(svg, "simbolo", senzaContorno(kStileParabola, p), tratto, {x, y - h / 3, x + l, y - h / 2},
                      y - 1.6 * h, y);
        break;
    case Riquadro::curva:
        aggiungiSvg(svg, "<path class=\"simbolo\" %s d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kStileCurva, x, y - h / 2,
                    x + l, y - h / 2);
        break;
    case Riquadro::campione: punto(svg, "simbolo", x + l / 2, y - h / 2, std::fmax(p.punto, 2.5)); break;
    case Riquadro::fallito: croce(svg, "simbolo", x + l / 2, y - h / 2, p.croce); break;
    case Riquadro::taglio: taglio(svg, "simbolo", x + l / 2, y - h, true); break;
    case Riquadro::mancante: rettangolo(svg, "simbolo", kStileMancante, 1, {x, y, x + l, y - h}); break;
    }
}
