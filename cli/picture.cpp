// The picture is SVG built in memory: a white page, the title, and a panel for each method
// drawn: its plot area with the frame, ticks, numbers and axis labels, the shapes clipped
// to the area, the samples and the curve over them, and the panel's own legend under it.
// Numbers are written in the program's number format.
#include "cli/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "console/number_format.h"
#include "platform/console.h"

namespace {

// A page of one panel, or of two side by side; both as high.
constexpr int16_t kLarghezzaSola = 960;
constexpr int16_t kLarghezzaMezza = 680;
constexpr int16_t kAltezza = 670;
// In a panel, from its left edge: the plot area, then the legend under it.
constexpr double kMargineSinistro = 80, kMargineDestro = 24;
constexpr double kAlto = 80, kBasso = 440;
constexpr double kPrimaVoce = 512, kRigaVoce = 22;
// Points of the curve across [a, b].
constexpr int16_t kPuntiCurva = 1200;
// The samples of at most 500 parts: 501, and one more that rounding may let in.
constexpr int16_t kMassimoCampioni = 520;
static_assert(kMassimoCampioni > kMassimoPartiDisegno + 2);
// No coordinate is written beyond this, however far a value lies outside the area.
constexpr double kFuori = 100000;

// A panel: its plot area on the page, the values at the area's edges, and the sizes of
// its strokes and marks, scaled to the width of a part.
struct Pannello {
    double sinistra, destra, alto, basso;
    long double x0, x1, y0, y1;
    double tratto;  // the outline of a shape
    double punto;   // the radius of a sample
    double croce;   // half the size of a failure's mark
    bool strette;   // parts too narrow for an outline each
};

// The samples of the row, taken as the loops take them.
struct Campioni {
    double x[kMassimoCampioni], y[kMassimoCampioni];
    bool fallito[kMassimoCampioni];
    int16_t m, falliti;
};

// The curve, finely sampled.
struct Curva {
    double x[kPuntiCurva + 1], y[kPuntiCurva + 1];
    bool definita[kPuntiCurva + 1];
};

// How a kind of shape is drawn. Its swatch in the legend is drawn with the same: the
// rectangles by excess are only outlined, so that no two kinds of area ever blend.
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
constexpr Stile kStileMancante{"mancante", "url(#tratteggio)", 1, "#555555", 1};

double limita(long double v) { return static_cast<double>(std::fmax(-kFuori, std::fmin(kFuori, v))); }

double pixelX(const Pannello& p, long double x) {
    return limita(p.sinistra + (x - p.x0) / (p.x1 - p.x0) * (p.destra - p.sinistra));
}
double pixelY(const Pannello& p, long double y) {
    return limita(p.basso - (y - p.y0) / (p.y1 - p.y0) * (p.basso - p.alto));
}

// The value of f at x for the picture. Its failure and the reports of the mathematical
// functions are only counted in conta, and not told: the picture tells its failing points
// by drawing them, and a report for each of the curve's points would bury the messages of
// the rows.
double valoreDisegno(const Piano& piano, double x, SegnalazioniContate& conta, bool& definita) {
    const int64_t falliti = conta.calcoli;
    double y = valoreCampione(piano, x, conta);
    definita = conta.calcoli == falliti && std::isfinite(y);
    return definita ? y : 0;
}

// The samples of the loops, their abscissas accumulated the same way; failures count as 0.
void campiona(const Piano& piano, double a, double b, double h, Campioni& c) {
    c.m = c.falliti = 0;
    SegnalazioniContate giaDette;  // the row has told them
    for (double ind = a; !(ind > b) && c.m < kMassimoCampioni; ind = prossimaAscissa(ind, h), ++c.m) {
        bool definita;
        c.x[c.m] = ind;
        c.y[c.m] = valoreDisegno(piano, ind, giaDette, definita);
        c.fallito[c.m] = !definita;
        c.falliti += definita ? 0 : 1;
    }
}

void tracciaCurva(const Piano& piano, double a, double b, Curva& c) {
    SegnalazioniContate conta;  // the gaps of the curve tell them
    for (int16_t k = 0; k <= kPuntiCurva; ++k) {
        c.x[k] = static_cast<double>(a + (static_cast<long double>(b) - a) * k / kPuntiCurva);
        c.y[k] = valoreDisegno(piano, c.x[k], conta, c.definita[k]);
    }
}

void includi(long double y, long double& y0, long double& y1) {
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
}

// The y-range holds 0, every sample, and the curve within Tukey's fences: its quartiles
// widened by one and a half times their distance. Near a pole the curve's values grow
// without bound but are few, so they move the quartiles little and cannot flatten the
// shapes; they are clipped instead. A curve without such values lies within its fences.
void intervalloY(const Campioni& c, const Curva& curva, long double& y0, long double& y1) {
    y0 = y1 = 0;
    for (int16_t k = 0; k < c.m; ++k) includi(c.y[k], y0, y1);
    double valori[kPuntiCurva + 1];
    int16_t n = 0;
    for (int16_t k = 0; k <= kPuntiCurva; ++k)
        if (curva.definita[k]) valori[n++] = curva.y[k];
    if (n > 0) {
        std::sort(valori, valori + n);
        long double q1 = valori[n / 4], q3 = valori[3 * n / 4];
        includi(std::max<long double>(valori[0], q1 - 1.5L * (q3 - q1)), y0, y1);
        includi(std::min<long double>(valori[n - 1], q3 + 1.5L * (q3 - q1)), y0, y1);
    }
    if (y1 == y0) y1 = y0 + 1;
    long double margine = (y1 - y0) / 20;
    y0 -= margine;
    y1 += margine;
}

Pannello pannello(double sinistra, double larghezza, double a, double b, double h, long double y0, long double y1) {
    Pannello p{sinistra + kMargineSinistro,
               sinistra + larghezza - kMargineDestro,
               kAlto,
               kBasso,
               a,
               b,
               y0,
               y1,
               0,
               0,
               0,
               false};
    double parte = (p.destra - p.sinistra) * std::fmin(1.0, h / (b - a));
    p.tratto = std::clamp(parte / 10, 0.15, 1.5);
    p.punto = std::clamp(parte / 5, 0.7, 3.5);
    p.croce = std::clamp(parte / 3, 3.0, 6.0);
    // Below this the sides of the parts would cover more of the area than their fill.
    p.strette = parte < 12;
    return p;
}

// A round step (1, 2 or 5 times a power of ten) giving about six ticks.
long double passoTacche(long double campo) {
    long double grezzo = campo / 6;
    long double dieci = std::pow(10.0L, std::floor(std::log10(grezzo)));
    long double m = grezzo / dieci;
    return (m < 1.5L ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10) * dieci;
}

void tacche(std::string& svg, const Pannello& p, bool orizzontali) {
    long double minimo = orizzontali ? p.x0 : p.y0, massimo = orizzontali ? p.x1 : p.y1;
    long double passo = passoTacche(massimo - minimo);
    for (long double k = std::ceil(minimo / passo); k * passo <= massimo; ++k) {
        // A tick at 0 that rounding put a hair away from it.
        auto v = static_cast<double>(std::fabs(k) < 0.5L ? 0 : k * passo);
        if (orizzontali) {
            double x = pixelX(p, v);
            aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n", x, p.basso,
                        x, p.basso + 6);
            aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">", x, p.basso + 22);
        } else {
            double y = pixelY(p, v);
            aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n",
                        p.sinistra - 6, y, p.sinistra, y);
            aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">", p.sinistra - 10, y + 4);
        }
        numeroSvg(svg, v);
        svg += "</text>\n";
    }
}

void assi(std::string& svg, const Pannello& p) {
    aggiungiSvg(svg, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" stroke=\"#444\"/>\n",
                p.sinistra, p.alto, p.destra - p.sinistra, p.basso - p.alto);
    // The lines y = 0 and x = 0 where they cross the area.
    aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", p.sinistra,
                pixelY(p, 0), p.destra, pixelY(p, 0));
    if (p.x0 < 0 && p.x1 > 0)
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", pixelX(p, 0),
                    p.alto, pixelX(p, 0), p.basso);
    tacche(svg, p, true);
    tacche(svg, p, false);
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\">x</text>\n",
                (p.sinistra + p.destra) / 2, p.basso + 44);
    double y = (p.alto + p.basso) / 2, x = p.sinistra - 62;
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\" "
                "transform=\"rotate(-90 %.2f %.2f)\">f(x)</text>\n",
                x, y, x, y);
}

void stile(std::string& svg, const Stile& s, double tratto) {
    aggiungiSvg(svg, " fill=\"%s\"", s.riempimento);
    if (s.opacita < 1) aggiungiSvg(svg, " fill-opacity=\"%.2f\"", s.opacita);
    aggiungiSvg(svg, " stroke=\"%s\" stroke-width=\"%.2f\"", s.contorno, s.spessore * tratto);
}

// The rectangle between two corners, in pixels.
void rettangolo(std::string& svg, const char* classe, const Stile& s, double tratto, double xa, double ya, double xb,
                double yb) {
    aggiungiSvg(svg, "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", classe,
                std::fmin(xa, xb), std::fmin(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya));
    stile(svg, s, tratto);
    svg += "/>\n";
}

void trapezio(std::string& svg, const char* classe, const Stile& s, double tratto, double xa, double ya, double xb,
              double yb, double zero) {
    aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\"", classe, xa, zero, xa,
                ya, xb, yb, xb, zero);
    stile(svg, s, tratto);
    svg += "/>\n";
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

void punto(std::string& svg, const char* classe, double x, double y, double r) {
    aggiungiSvg(svg, "<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"black\"/>\n", classe, x, y, r);
}

// A triangle on the edge of the area, pointing out of it: the curve leaves the range here.
void taglio(std::string& svg, const char* classe, double x, double y, bool sopra) {
    double base = sopra ? y + 8 : y - 8;
    aggiungiSvg(svg,
                "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\" fill=\"%s\" stroke=\"black\" "
                "stroke-width=\"0.8\"/>\n",
                classe, x, y, x - 5, base, x + 5, base, kArancio);
}

constexpr const char* kStileCurva = "fill=\"none\" stroke=\"black\" stroke-width=\"2\" stroke-linejoin=\"round\"";

// The rectangles by excess outlined as one line of steps, up from the axis at x, across the
// top of each (to xs[k] at the height ys[k]) and down again: over narrow parts, where
// their sides would cover the fill by defect.
void gradini(std::string& svg, const char* classe, double x, double zero, const double* xs, const double* ys,
             int16_t n) {
    aggiungiSvg(svg, "<path class=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" d=\"M%.2f,%.2f", classe,
                kVermiglio, x, zero);
    for (int16_t k = 0; k < n; ++k) aggiungiSvg(svg, " V%.2f H%.2f", ys[k], xs[k]);
    aggiungiSvg(svg, " V%.2f\"/>\n", zero);
}

// Excess rectangles take the height at the right end of each step, defect rectangles the
// height at its left end; the outlines by excess are drawn over the filled ones by defect.
void rettangoli(std::string& svg, const Pannello& p, const Campioni& c) {
    Stile difetto = kStileDifetto;
    if (p.strette) difetto.contorno = "none";
    for (int16_t k = 0; k + 1 < c.m; ++k)
        rettangolo(svg, difetto.classe, difetto, p.tratto, pixelX(p, c.x[k]), pixelY(p, 0), pixelX(p, c.x[k + 1]),
                   pixelY(p, c.y[k]));
    if (!p.strette) {
        for (int16_t k = 0; k + 1 < c.m; ++k)
            rettangolo(svg, kStileEccesso.classe, kStileEccesso, p.tratto, pixelX(p, c.x[k]), pixelY(p, 0),
                       pixelX(p, c.x[k + 1]), pixelY(p, c.y[k + 1]));
        return;
    }
    double xs[kMassimoCampioni], ys[kMassimoCampioni];
    for (int16_t k = 0; k + 1 < c.m; ++k) {
        xs[k] = pixelX(p, c.x[k + 1]);
        ys[k] = pixelY(p, c.y[k + 1]);
    }
    gradini(svg, "eccesso", pixelX(p, c.x[0]), pixelY(p, 0), xs, ys, static_cast<int16_t>(c.m - 1));
}

void trapezi(std::string& svg, const Pannello& p, const Campioni& c) {
    Stile stile = kStileTrapezio;
    if (p.strette) stile.contorno = "none";
    for (int16_t k = 0; k + 1 < c.m; ++k)
        trapezio(svg, stile.classe, stile, p.tratto, pixelX(p, c.x[k]), pixelY(p, c.y[k]), pixelX(p, c.x[k + 1]),
                 pixelY(p, c.y[k + 1]), pixelY(p, 0));
}

// The part from the last sample to b, which no shape covers: hatched, with its name above.
void parteEsclusa(std::string& svg, const Pannello& p, const Campioni& c) {
    double xa = pixelX(p, c.x[c.m - 1]), xb = p.destra;
    rettangolo(svg, kStileMancante.classe, kStileMancante, 1, xa, p.alto, xb, p.basso);
}

void nomeParteEsclusa(std::string& svg, const Pannello& p, const Campioni& c) {
    double x = (pixelX(p, c.x[c.m - 1]) + p.destra) / 2;
    aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#555555\"/>\n", x, p.alto - 12,
                x, p.alto);
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\" font-size=\"12\">parte esclusa</text>\n", x + 4,
                p.alto - 15);
}

// Where the segment from (xa, ya) to (xb, yb) crosses the level y.
double attraversa(double xa, long double ya, double xb, long double yb, long double y) {
    return static_cast<double>(xa + (xb - xa) * (y - ya) / (yb - ya));
}

// The curve, one path broken where f is not defined and where it leaves the y-range. A
// segment with one end outside is drawn to the edge, and a mark put there; one with both
// ends outside is left out, since between two points beyond opposite edges there is as
// a rule a pole. The marks are written into tagli, drawn over the frame.
int16_t curva(std::string& svg, const Pannello& p, const Curva& c, std::string& tagli) {
    svg += "<path class=\"curva\" ";
    svg += kStileCurva;
    svg += " d=\"";
    int16_t segni = 0;
    bool aperta = false;
    auto fuori = [&p](long double y) { return y > p.y1 ? 1 : y < p.y0 ? -1 : 0; };
    auto bordo = [&p](int lato) { return lato > 0 ? p.y1 : p.y0; };
    for (int16_t k = 0; k < kPuntiCurva; ++k) {
        if (!c.definita[k] || !c.definita[k + 1]) {
            aperta = false;
            continue;
        }
        int da = fuori(c.y[k]), a = fuori(c.y[k + 1]);
        if (da != 0 && a != 0) {
            aperta = false;
            continue;
        }
        double xa = c.x[k], xb = c.x[k + 1];
        long double ya = c.y[k], yb = c.y[k + 1];
        if (da != 0) {
            xa = attraversa(c.x[k], c.y[k], c.x[k + 1], c.y[k + 1], bordo(da));
            ya = bordo(da);
            taglio(tagli, "tagliato", pixelX(p, xa), pixelY(p, ya), da > 0);
            ++segni;
        }
        if (a != 0) {
            xb = attraversa(c.x[k], c.y[k], c.x[k + 1], c.y[k + 1], bordo(a));
            yb = bordo(a);
        }
        if (!aperta) aggiungiSvg(svg, "M%.2f,%.2f ", pixelX(p, xa), pixelY(p, ya));
        aggiungiSvg(svg, "L%.2f,%.2f ", pixelX(p, xb), pixelY(p, yb));
        aperta = a == 0;
        if (a != 0) {
            taglio(tagli, "tagliato", pixelX(p, xb), pixelY(p, yb), a > 0);
            ++segni;
        }
    }
    svg += "\"/>\n";
    return segni;
}

// The samples that were evaluated, then a hollow cross on the axis at each failing one,
// where it counts as 0.
void campioni(std::string& svg, const Pannello& p, const Campioni& c) {
    for (int16_t k = 0; k < c.m; ++k)
        if (!c.fallito[k]) punto(svg, "campione", pixelX(p, c.x[k]), pixelY(p, c.y[k]), p.punto);
}

void falliti(std::string& svg, const Pannello& p, const Campioni& c) {
    for (int16_t k = 0; k < c.m; ++k)
        if (c.fallito[k]) croce(svg, "fallito", pixelX(p, c.x[k]), pixelY(p, 0), p.croce);
}

// The legend of a panel under its plot: the method's values in the left column, the
// marks in the right one, a note across both at the bottom.
struct Legenda {
    double x, colonna;
    int16_t righe[2];
};

// The swatch's box: 20 by 12 pixels, its lower left corner at (x, y).
enum Simbolo : int16_t { kNessuno, kEccesso, kDifetto, kTrapezio, kCurva, kCampione, kFallito, kTaglio, kMancante };

void simbolo(std::string& svg, Simbolo s, const Pannello& p, double x, double y) {
    // The outlines of the shapes, however thin over many parts, are at least a pixel here.
    double tratto = std::fmax(p.tratto, 1);
    switch (s) {
    case kNessuno: break;
    case kEccesso:
        if (p.strette) {
            const double xs[] = {x + 10, x + 20}, ys[] = {y - 6, y - 12};
            gradini(svg, "simbolo", x, y, xs, ys, 2);
        } else {
            rettangolo(svg, "simbolo", kStileEccesso, tratto, x, y, x + 20, y - 12);
        }
        break;
    case kDifetto: {
        Stile difetto = kStileDifetto;
        if (p.strette) difetto.contorno = "none";
        rettangolo(svg, "simbolo", difetto, tratto, x, y, x + 20, y - 12);
        break;
    }
    case kTrapezio: {
        Stile stile = kStileTrapezio;
        if (p.strette) stile.contorno = "none";
        trapezio(svg, "simbolo", stile, tratto, x, y - 6, x + 20, y - 12, y);
        break;
    }
    case kCurva:
        aggiungiSvg(svg, "<path class=\"simbolo\" %s d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kStileCurva, x, y - 6, x + 20,
                    y - 6);
        break;
    case kCampione: punto(svg, "simbolo", x + 10, y - 6, std::fmax(p.punto, 2)); break;
    case kFallito: croce(svg, "simbolo", x + 10, y - 6, p.croce); break;
    case kTaglio: taglio(svg, "simbolo", x + 10, y - 12, true); break;
    case kMancante: rettangolo(svg, "simbolo", kStileMancante, 1, x, y, x + 20, y - 12); break;
    }
}

void voce(std::string& svg, Legenda& l, int16_t colonna, Simbolo s, const Pannello& p, const char* testo,
          const double* valore = nullptr) {
    double x = l.x + colonna * l.colonna, y = kPrimaVoce + kRigaVoce * l.righe[colonna]++;
    simbolo(svg, s, p, x, y + 2);
    aggiungiSvg(svg, "<text class=\"voce\" x=\"%.2f\" y=\"%.2f\">%s", x + 28, y, testo);
    if (valore != nullptr) numeroSvg(svg, *valore);
    svg += "</text>\n";
}

// What the exact value and the errors add to a legend.
struct Esatto {
    bool dato;
    double valore;
};

void vociMetodo(std::string& svg, Legenda& l, const Pannello& p, int16_t metodo, const Riga& riga,
                const Presenti& presenti, const Esatto& esatto) {
    if (metodo == kRettangoli) {
        voce(svg, l, 0, kEccesso, p, "Eccesso = ", &riga[kColEccesso]);
        voce(svg, l, 0, kDifetto, p, "Difetto = ", &riga[kColDifetto]);
        voce(svg, l, 0, kNessuno, p, "Medio = ", &riga[kColMedio]);
    } else {
        voce(svg, l, 0, kTrapezio, p, "Trapezi = ", &riga[kColTrapezi]);
    }
    if (!esatto.dato) return;
    voce(svg, l, 0, kNessuno, p, "Valore esatto = ", &esatto.valore);
    int16_t errore = metodo == kRettangoli ? kColErrMedio : kColErrTrapezi;
    if (presenti[errore])
        voce(svg, l, 0, kNessuno, p, metodo == kRettangoli ? "Errore del medio = " : "Errore = ", &riga[errore]);
}

void legenda(std::string& svg, const Pannello& p, int16_t metodo, const Riga& riga, const Presenti& presenti,
             const Esatto& esatto, const Campioni& c, int16_t tagli) {
    Legenda l{p.sinistra, (p.destra - p.sinistra) / 2, {0, 0}};
    vociMetodo(svg, l, p, metodo, riga, presenti, esatto);
    voce(svg, l, 1, kCurva, p, "f(x)");
    voce(svg, l, 1, kCampione, p, "campioni: ", &riga[kColCampioni]);
    char testo[80];
    if (c.falliti > 0) {
        std::snprintf(testo, sizeof testo, "%d %s", c.falliti,
                      c.falliti == 1 ? "campione fallito, contato come 0" : "campioni falliti, contati come 0");
        voce(svg, l, 1, kFallito, p, testo);
    }
    if (tagli > 0) voce(svg, l, 1, kTaglio, p, "curva fuori scala, tagliata");
    if (riga[kColMancaB] == 0) return;
    l.righe[0] = std::max(l.righe[0], l.righe[1]);
    voce(svg, l, 0, kMancante, p,
         "parte esclusa: il campione in b non &#232; stato preso (arrotondamento dell'ascissa)");
}

void intestazione(std::string& svg, const Pannello& p, int16_t metodo) {
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-weight=\"bold\">%s</text>\n", p.sinistra, p.alto - 26,
                metodo == kRettangoli ? "Rettangoli: per eccesso e per difetto" : "Trapezi");
}

void definizioni(std::string& svg, const Pannello& p, int16_t indice) {
    aggiungiSvg(svg,
                "<clipPath id=\"area%d\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/></clipPath>\n",
                indice, p.sinistra, p.alto, p.destra - p.sinistra, p.basso - p.alto);
}

// One panel: the shapes of one method, the samples and the curve over them, and its legend.
void disegnaPannello(std::string& svg, const Pannello& p, int16_t indice, int16_t metodo, const Campioni& c,
                     const Curva& curvaFine, const Riga& riga, const Presenti& presenti, const Esatto& esatto) {
    intestazione(svg, p, metodo);
    aggiungiSvg(svg, "<g clip-path=\"url(#area%d)\">\n", indice);
    if (metodo == kRettangoli)
        rettangoli(svg, p, c);
    else
        trapezi(svg, p, c);
    bool esclusa = riga[kColMancaB] != 0 && c.m > 0;
    if (esclusa) parteEsclusa(svg, p, c);
    campioni(svg, p, c);
    std::string tagli;
    int16_t segni = curva(svg, p, curvaFine, tagli);
    svg += "</g>\n";
    assi(svg, p);
    if (esclusa) nomeParteEsclusa(svg, p, c);
    falliti(svg, p, c);
    svg += tagli;
    legenda(svg, p, metodo, riga, presenti, esatto, c, segni);
}

}  // namespace

void aggiungiSvg(std::string& svg, const char* formato, ...) {
    char testo[512];
    va_list argomenti;
    va_start(argomenti, formato);
    int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
    va_end(argomenti);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof testo) {
        svg.append(testo, static_cast<size_t>(n));
        return;
    }
    size_t inizio = svg.size();
    svg.resize(inizio + static_cast<size_t>(n) + 1);
    va_start(argomenti, formato);
    std::vsnprintf(&svg[inizio], static_cast<size_t>(n) + 1, formato, argomenti);
    va_end(argomenti);
    svg.resize(inizio + static_cast<size_t>(n));
}

void numeroSvg(std::string& svg, double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    svg += testo;
}

void apriSvg(std::string& svg, int16_t larghezza, int16_t altezza) {
    aggiungiSvg(svg,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "font-family=\"sans-serif\" font-size=\"13\">\n"
                "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n",
                larghezza, altezza, larghezza, altezza, larghezza, altezza);
}

void chiudiSvg(std::string& svg) { svg += "</svg>\n"; }

void titoloSvg(std::string& svg, const Piano& piano, double a, double b, double x, double y) {
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-size=\"17\">f(x) = ", x, y);
    // The formula's alphabet has nothing that XML escapes.
    svg.append(piano.funzione, static_cast<size_t>(std::clamp<int16_t>(piano.lung, 0, kFormulaSize)));
    svg += " su [";
    numeroSvg(svg, a);
    svg += ", ";
    numeroSvg(svg, b);
    svg += "]";
}

bool scriviSvg(const std::string& svg, const char* percorso, PendingFile& file) {
    if (!beginFile(percorso, file)) return false;
    std::fwrite(svg.data(), 1, svg.size(), file.stream);
    return finishFile(file);
}

void disegna(std::string& svg, const Piano& piano, double a, double b, int16_t metodo, const Riga& riga,
             const Presenti& presenti, bool conEsatto, double esatto) {
    Campioni c;
    campiona(piano, a, b, riga[kColPasso], c);
    Curva curvaFine;
    tracciaCurva(piano, a, b, curvaFine);
    long double y0, y1;
    intervalloY(c, curvaFine, y0, y1);

    int16_t pannelli = metodo == kTutti ? 2 : 1;
    double larghezza = pannelli == 2 ? kLarghezzaMezza : kLarghezzaSola;
    apriSvg(svg, static_cast<int16_t>(pannelli * larghezza), kAltezza);
    titoloSvg(svg, piano, a, b, kMargineSinistro, 30);
    svg += ": ";
    numeroSvg(svg, riga[kColParti]);
    svg += " parti, passo ";
    numeroSvg(svg, riga[kColPasso]);
    svg += "</text>\n";

    const int16_t metodi[] = {kRettangoli, kTrapezi};
    Pannello p[2];
    svg += "<defs>\n<pattern id=\"tratteggio\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#555555\" "
           "stroke-width=\"1.5\"/></pattern>\n";
    for (int16_t k = 0; k < pannelli; ++k) {
        p[k] = pannello(k * larghezza, larghezza, a, b, riga[kColPasso], y0, y1);
        definizioni(svg, p[k], k);
    }
    svg += "</defs>\n";
    Esatto e{conEsatto, esatto};
    for (int16_t k = 0, i = 0; k < 2; ++k)
        if ((metodo & metodi[k]) != 0) {
            disegnaPannello(svg, p[i], i, metodi[k], c, curvaFine, riga, presenti, e);
            ++i;
        }
    chiudiSvg(svg);
}
