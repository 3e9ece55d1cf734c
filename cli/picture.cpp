// The picture is SVG built in memory: a white page, its title, and a panel for each
// method drawn and each row, each panel drawn in its own units from its top left corner
// and moved into its place in the grid: its title, its plot area with the frame, ticks,
// numbers and axis labels, the shapes clipped to the area, the curve and the samples
// over them, and its legend under it. The page is as high as its panels and legends
// need. Numbers are written in the program's number format.
#include "cli/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "cli/legend.h"
#include "cli/panel.h"
#include "cli/shapes.h"
#include "cli/svg.h"
#include "integration/sample_loop.h"

namespace {

// Points of the curve across [a, b].
constexpr int16_t kCurvePoints = 1200;
static_assert(kPictureSamples > kMassimoPartiDisegno + 2);

// The page: the margin at its sides, its title's first baseline, and the room under it.
constexpr double kMargine = 16;
constexpr double kTitoloPagina = 32, kSottoTitoloPagina = 18;
// In a panel, from its top: its title's first baseline; from its last to the plot area,
// room for the name of the part left out.
constexpr double kTitoloPannello = 24, kSopraArea = 40;
// Under the plot area: the baselines of the ticks' numbers, of the name of the axis and of
// the legend's first entry, and the room under the legend.
constexpr double kNumeri = 24, kNomeAsse = 50, kPrimaVoce = 84, kSottoLegenda = 24;
// Left of the plot area: the name of the axis f(x), turned, and the numbers of the ticks;
// right of it, the margin.
constexpr double kNomeAsseY = 22, kPrimaDeiNumeri = 12, kDestra = 24;
// About one tick every this many units, or fewer where their numbers would touch.
constexpr double kPassoTaccheX = 100, kPassoTaccheY = 50;

// The curve, finely sampled.
struct Curva {
    double x[kCurvePoints + 1], y[kCurvePoints + 1];
    bool definita[kCurvePoints + 1];
};

// The value of f at x for the picture, NaN where it is not defined. Its failure and the
// reports of the mathematical functions are not told: the picture tells its failing
// points by drawing them, and a report for each of the curve's points would bury the
// messages of the rows.
double valoreDisegno(const Piano& piano, double x, Segnalazioni& s) {
    int16_t err = 0;
    const double y = fxPianoSilenzioso(piano, x, err, s);
    return err == 0 && std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN();
}

// The samples of a method on a row, taken by the loop over its nodes; a failure counts as 0.
void campioniDelDisegno(const Piano& piano, const Nodi& nodi, Campioni& c) {
    Posizione p = nodi.inizio();
    c.m = nodi.blocco(p, kPictureSamples, c.x);
    c.falliti = 0;
    c.passo = nodi.intervallo().h;
    int16_t k = 0;
    auto raccogli = [&c, &k](bool, double y) {
        if (k == c.m) return;
        c.fallito[k] = std::isnan(y);
        c.y[k] = c.fallito[k] ? 0 : y;
        c.falliti = static_cast<int16_t>(c.falliti + (c.fallito[k] ? 1 : 0));
        ++k;
    };
    auto valuta = [&piano](double x, Segnalazioni& s) { return valoreDisegno(piano, x, s); };
    SegnalazioniContate giaDette;  // the row has told them
    int64_t campioni = 0;
    campiona({valuta, giaDette, {}}, nodi, raccogli, campioni);
}

void tracciaCurva(const Piano& piano, double a, double b, Curva& c) {
    SegnalazioniContate conta;  // the gaps of the curve tell them
    for (int16_t k = 0; k <= kCurvePoints; ++k) {
        c.x[k] = static_cast<double>(a + (static_cast<long double>(b) - a) * k / kCurvePoints);
        const double y = valoreDisegno(piano, c.x[k], conta);
        c.definita[k] = !std::isnan(y);
        c.y[k] = c.definita[k] ? y : 0;
    }
}

void includi(long double y, long double& y0, long double& y1) {
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
}

// The y-range holds 0, every sample of every panel and the shapes drawn over them, and the
// curve within Tukey's fences:
// its quartiles widened by one and a half times their distance. Near a pole the curve's
// values grow without bound but are few, so they move the quartiles little and cannot
// flatten the shapes; they are clipped instead. A curve without such values lies within
// its fences.
void intervalloY(const std::vector<Campioni>& campioni, const std::vector<const Disegnate*>& forme,
                 const Curva& curva, long double& y0, long double& y1) {
    y0 = y1 = 0;
    for (size_t k = 0; k < campioni.size(); ++k) {
        const Campioni& c = campioni[k];
        for (int16_t j = 0; j < c.m; ++j) includi(c.y[j], y0, y1);
        if (forme[k]->estremi != nullptr) forme[k]->estremi(c, y0, y1);
    }
    double valori[kCurvePoints + 1];
    int16_t n = 0;
    for (int16_t k = 0; k <= kCurvePoints; ++k)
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

// The values of the ticks of an axis.
struct Tacche {
    static constexpr int16_t kMassimo = 24;
    double valori[kMassimo];
    int16_t n = 0;
};

// Round ticks (a step of 1, 2 or 5 times a power of ten) giving about quante of them.
Tacche tacche(long double minimo, long double massimo, int16_t quante) {
    const long double grezzo = (massimo - minimo) / quante;
    const long double dieci = std::pow(10.0L, std::floor(std::log10(grezzo)));
    const long double m = grezzo / dieci;
    const long double passo = (m < 1.5L ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10) * dieci;
    Tacche t;
    // A tick on an edge that the step's rounding puts a hair beyond it is still drawn.
    const long double margine = passo * 1e-9L;
    for (long double k = std::ceil(minimo / passo - 1e-9L); k * passo <= massimo + margine && t.n < Tacche::kMassimo;
         ++k)
        // A tick at 0 that rounding put a hair away from it.
        t.valori[t.n++] = static_cast<double>(std::fabs(k) < 0.5L ? 0 : k * passo);
    return t;
}

// The widest of the ticks' numbers.
double numeroPiuLargo(const Tacche& t) {
    double l = 0;
    for (int16_t k = 0; k < t.n; ++k) l = std::max(l, larghezzaTesto(testoNumero(t.valori[k]), kCorpo));
    return l;
}

// The ticks along an axis of lunghezza units from minimo to massimo, about one every
// passo units, fewer where their numbers would touch: side by side along x, one above
// the other along y.
Tacche taccheAsse(long double minimo, long double massimo, double lunghezza, double passo, bool lungoX) {
    for (auto quante = static_cast<int16_t>(std::max(2.0, lunghezza / passo));; --quante) {
        Tacche t = tacche(minimo, massimo, quante);
        if (quante <= 2 || t.n < 2) return t;
        const double spazio = lunghezza * (t.valori[1] - t.valori[0]) / static_cast<double>(massimo - minimo);
        if (spazio >= (lungoX ? numeroPiuLargo(t) + 12 : 2 * kCorpo)) return t;
    }
}

// What the panels share: the size of the page's columns, the plot area in a panel's
// units, the values at its edges and the ticks.
struct Geometria {
    int16_t colonne;
    double larghezza;  // of a panel
    double xTesti;     // where a panel's title and legend begin
    double sinistra, destra, alto, basso;
    long double x0, x1, y0, y1;
    Tacche x, y;
};

// The panel of a row's step: the geometry with its strokes and marks scaled to the width
// of a part.
Pannello pannello(const Geometria& g, double passo) {
    Pannello p{g.sinistra, g.destra, g.alto, g.basso, g.x0, g.x1, g.y0, g.y1, 0, 0, 0, false};
    const double parte = (p.destra - p.sinistra) * std::fmin(1.0, passo / static_cast<double>(g.x1 - g.x0));
    p.tratto = std::clamp(parte / 10, 0.15, 1.5);
    p.punto = std::clamp(parte / 5, 1.0, 3.5);
    p.croce = std::clamp(parte / 3, 3.0, 6.0);
    // Below this the sides of the parts would cover more of the area than their fill.
    p.strette = parte < 12;
    return p;
}

void assi(std::string& svg, const Geometria& g, const Pannello& p) {
    aggiungiSvg(svg,
                "<rect class=\"cornice\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
                "stroke=\"#444\"/>\n",
                p.sinistra, p.alto, p.destra - p.sinistra, p.basso - p.alto);
    // The lines y = 0 and x = 0 where they cross the area.
    aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", p.sinistra,
                pixelY(p, 0), p.destra, pixelY(p, 0));
    if (p.x0 < 0 && p.x1 > 0)
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", pixelX(p, 0),
                    p.alto, pixelX(p, 0), p.basso);
    for (int16_t k = 0; k < g.x.n; ++k) {
        const double x = pixelX(p, g.x.valori[k]);
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n", x, p.basso, x,
                    p.basso + 6);
        aggiungiSvg(svg, "<text class=\"tacca-x\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">", x,
                    p.basso + kNumeri);
        numeroSvg(svg, g.x.valori[k]);
        svg += "</text>\n";
    }
    for (int16_t k = 0; k < g.y.n; ++k) {
        const double y = pixelY(p, g.y.valori[k]);
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n", p.sinistra - 6,
                    y, p.sinistra, y);
        aggiungiSvg(svg, "<text class=\"tacca-y\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">", p.sinistra - 9, y + 5);
        numeroSvg(svg, g.y.valori[k]);
        svg += "</text>\n";
    }
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\">x</text>\n",
                (p.sinistra + p.destra) / 2, p.basso + kNomeAsse);
    const double y = (p.alto + p.basso) / 2, x = kNomeAsseY;
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\" "
                "transform=\"rotate(-90 %.2f %.2f)\">f(x)</text>\n",
                x, y, x, y);
}

// The name of the part left out, over the plot at the middle of the part, with a line
// down to it.
void nomeParteEsclusa(std::string& svg, const Pannello& p, double x) {
    x = (x + p.destra) / 2;
    aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#555555\"/>\n", x, p.alto - 10,
                x, p.alto);
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\" font-size=\"%g\">parte esclusa</text>\n", x + 6,
                p.alto - 14, kCorpoMinimo);
}

// Where the segment from (xa, ya) to (xb, yb) crosses the level y.
double attraversa(double xa, long double ya, double xb, long double yb, long double y) {
    return static_cast<double>(xa + (xb - xa) * (y - ya) / (yb - ya));
}

// What the curve came to: whether any of it is drawn, and how many marks of it leaving
// the range.
struct CurvaDisegnata {
    bool tratti = false;
    int16_t tagli = 0;
};

// The curve, one path broken where f is not defined and where it leaves the y-range. A
// segment with one end outside is drawn to the edge, and a mark put there; one with both
// ends outside is left out, since between two points beyond opposite edges there is as
// a rule a pole. The marks are written into tagli, drawn over the frame.
CurvaDisegnata curva(std::string& svg, const Pannello& p, const Curva& c, std::string& tagli) {
    svg += "<path class=\"curva\" ";
    svg += kStileCurva;
    svg += " d=\"";
    CurvaDisegnata fatta;
    bool aperta = false;
    auto fuori = [&p](long double y) { return y > p.y1 ? 1 : y < p.y0 ? -1 : 0; };
    auto bordo = [&p](int lato) { return lato > 0 ? p.y1 : p.y0; };
    for (int16_t k = 0; k < kCurvePoints; ++k) {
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
            ++fatta.tagli;
        }
        if (a != 0) {
            xb = attraversa(c.x[k], c.y[k], c.x[k + 1], c.y[k + 1], bordo(a));
            yb = bordo(a);
        }
        if (!aperta) aggiungiSvg(svg, "M%.2f,%.2f ", pixelX(p, xa), pixelY(p, ya));
        aggiungiSvg(svg, "L%.2f,%.2f ", pixelX(p, xb), pixelY(p, yb));
        fatta.tratti = true;
        aperta = a == 0;
        if (a != 0) {
            taglio(tagli, "tagliato", pixelX(p, xb), pixelY(p, yb), a > 0);
            ++fatta.tagli;
        }
    }
    svg += "\"/>\n";
    return fatta;
}

// The samples that were evaluated, over the curve, then a hollow cross on the axis at
// each failing one, where it counts as 0.
void campioni(std::string& svg, const Pannello& p, const Campioni& c) {
    for (int16_t k = 0; k < c.m; ++k)
        if (!c.fallito[k]) punto(svg, "campione", pixelX(p, c.x[k]), pixelY(p, c.y[k]), p.punto);
    for (int16_t k = 0; k < c.m; ++k)
        if (c.fallito[k]) croce(svg, "fallito", pixelX(p, c.x[k]), pixelY(p, 0), p.croce);
}

// What a panel shows: its method's shapes, values and error, its samples, whether its
// row misses the sample at b, the exact value where the page's title does not give it,
// and its title.
struct DatiPannello {
    const Disegnate* forme;
    const RisultatoMetodo* risultato;
    const ErroreMetodo* errore;
    const Campioni* campioni;
    bool bMancato;
    bool conEsatto;
    double esatto;
    std::string titolo;
};

// The entries of a panel's legend: its values and the exact value and error on the left,
// the marks on the right, each entry saying what is drawn; the part left out across both.
Legenda legendaPannello(const Pannello& p, const DatiPannello& d, const CurvaDisegnata& fatta, bool esclusa) {
    Legenda l;
    using C = Legenda::Colonna;
    auto con = [&p](Riquadro r) -> DisegnaRiquadro {
        if (r == Riquadro::nessuno) return nullptr;
        return [p, r](std::string& svg, double x, double y) { riquadro(svg, r, p, x, y); };
    };
    for (int16_t j = 0; j < d.risultato->dati; ++j)
        l.voce(C::sinistra, d.forme->voci[j] + testoNumero(static_cast<double>(d.risultato->valori[j])),
               con(d.forme->riquadri[j]));
    // A rule that pairs the parts gives no value where the row lost its sample at b.
    if (d.risultato->dati == 0)
        l.voce(C::sinistra, d.forme->nome + std::string(": nessun valore senza il campione in b"),
               con(d.forme->riquadri[0]));
    if (d.conEsatto) l.voce(C::sinistra, "Valore esatto = " + testoNumero(d.esatto));
    if (d.errore->conErrore) l.voce(C::sinistra, d.forme->voceErrore + testoNumero(d.errore->errore));
    const Campioni& c = *d.campioni;
    if (fatta.tratti) l.voce(C::destra, "f(x)", con(Riquadro::curva));
    const int16_t calcolati = static_cast<int16_t>(c.m - c.falliti);
    if (calcolati > 0)
        l.voce(C::destra, (c.falliti > 0 ? "campioni calcolati: " : "campioni: ") + std::to_string(calcolati),
               con(Riquadro::campione));
    if (c.falliti > 0)
        l.voce(C::destra,
               std::to_string(c.falliti) +
                   (c.falliti == 1 ? " campione fallito, contato come 0" : " campioni falliti, contati come 0"),
               con(Riquadro::fallito));
    if (fatta.tagli > 0) l.voce(C::destra, "curva fuori scala, tagliata", con(Riquadro::taglio));
    if (esclusa)
        l.voce(C::sotto, "parte esclusa: il campione in b non &#232; stato preso (arrotondamento dell'ascissa)",
               con(Riquadro::mancante));
    return l;
}

// Where the titles and legends of the panels have room.
double larghezzaTitoli(const Geometria& g) { return (g.larghezza - g.xTesti - kMargine) / kGrassetto; }
double larghezzaLegende(const Geometria& g) { return g.larghezza - g.xTesti - kMargine; }

// One panel in its own units, from its top left corner: its title, the method's shapes,
// the curve and the samples over them, and the axes. Its legend, for the page to lay out
// as it lays out the others.
Legenda disegnaPannello(std::string& svg, const Geometria& g, int16_t indice, const DatiPannello& d,
                        const Curva& curvaFine) {
    const Pannello p = pannello(g, d.campioni->passo);
    const Campioni& c = *d.campioni;
    char attributi[64];
    std::snprintf(attributi, sizeof attributi, "class=\"titolo-pannello\" font-weight=\"bold\" font-size=\"%g\"",
                  kCorpoTitoloPannello);
    testoSvg(svg, g.xTesti, kTitoloPannello, d.titolo, larghezzaTitoli(g), kCorpoTitoloPannello, attributi);
    aggiungiSvg(svg,
                "<clipPath id=\"area%d\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/></clipPath>\n",
                indice, p.sinistra, p.alto, p.destra - p.sinistra, p.basso - p.alto);
    aggiungiSvg(svg, "<g clip-path=\"url(#area%d)\">\n", indice);
    const bool forme = c.m > 0;
    const double fine = forme ? pixelX(p, d.forme->disegnaForme(svg, p, c)) : p.sinistra;
    const bool esclusa = d.bMancato && forme;
    if (esclusa) parteEsclusa(svg, p, fine);
    std::string tagli;
    const CurvaDisegnata fatta = curva(svg, p, curvaFine, tagli);
    svg += "</g>\n";
    assi(svg, g, p);
    if (esclusa) nomeParteEsclusa(svg, p, fine);
    campioni(svg, p, c);
    svg += tagli;
    return legendaPannello(p, d, fatta, esclusa);
}

// The numbers of parts as a title lists them: "2, 4, 8 e 16 parti".
std::string elencoParti(const RigaTabella* righe, int16_t n) {
    std::string t;
    for (int16_t r = 0; r < n; ++r) t += (r == 0 ? "" : r + 1 == n ? " e " : ", ") + testoNumero(righe[r].parti);
    return t + " parti";
}

// A row of up to four panels, or rows of three.
int16_t colonneDi(int16_t pannelli) { return pannelli <= 4 ? pannelli : 3; }

// The panels of a picture: the methods drawn, in the order of -m, and the rows; a panel
// for each method and row, method by method, each with its samples.
struct Pannelli {
    const Metodo* metodi[kMethodRows];
    int16_t quantiMetodi = 0;
    int16_t righe = 0;
    std::vector<Campioni> campioni;
    std::vector<const Disegnate*> forme;

    size_t quanti() const { return campioni.size(); }
    size_t indice(int16_t m, int16_t r) const {
        return static_cast<size_t>(m) * static_cast<size_t>(righe) + static_cast<size_t>(r);
    }
};

void pannelliDi(const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe, int16_t n, Pannelli& p) {
    for (int16_t k = 0; k < richiesta.scelti; ++k)
        if (kMetodi[richiesta.ordine[k]].forme != Forme::nessuna)
            p.metodi[p.quantiMetodi++] = &kMetodi[richiesta.ordine[k]];
    p.righe = n;
    p.campioni.resize(static_cast<size_t>(p.quantiMetodi) * static_cast<size_t>(n));
    for (int16_t m = 0; m < p.quantiMetodi; ++m)
        for (int16_t r = 0; r < n; ++r) {
            const Intervallo iv{richiesta.a, richiesta.b, righe[r].passo};
            campioniDelDisegno(piano, nodiDi(*p.metodi[m], richiesta.nodi, iv, righe[r].parti),
                               p.campioni[p.indice(m, r)]);
            p.forme.push_back(&disegnateDi(p.metodi[m]->forme));
        }
}

// What the panels share, but for the height of their titles: the columns, the values at
// the edges, the ticks, and the plot area's sides, left of it room for the widest number.
Geometria geometria(const Richiesta& richiesta, const Pannelli& p, const Curva& curva, double& altezzaArea) {
    Geometria g{};
    g.colonne = colonneDi(p.righe > 1 ? p.righe : p.quantiMetodi);
    g.larghezza = static_cast<double>(kLarghezzaPagina) / g.colonne;
    g.x0 = richiesta.a;
    g.x1 = richiesta.b;
    intervalloY(p.campioni, p.forme, curva, g.y0, g.y1);
    altezzaArea = g.colonne == 1 ? 400 : g.colonne == 2 ? 340 : 260;
    g.y = taccheAsse(g.y0, g.y1, altezzaArea, kPassoTaccheY, false);
    g.sinistra = kNomeAsseY + kPrimaDeiNumeri + numeroPiuLargo(g.y) + 10;
    g.destra = g.larghezza - kDestra;
    g.x = taccheAsse(g.x0, g.x1, g.destra - g.sinistra, kPassoTaccheX, true);
    g.xTesti = g.colonne >= 3 ? kMargine : g.sinistra;
    return g;
}

// What each panel shows: with several numbers of parts its title names its own, and the
// exact value is left to the page's title.
std::vector<DatiPannello> datiPannelli(const Richiesta& richiesta, const RigaTabella* righe, const Pannelli& p) {
    std::vector<DatiPannello> dati;
    const int16_t n = p.righe;
    for (int16_t m = 0; m < p.quantiMetodi; ++m) {
        const Disegnate& forme = disegnateDi(p.metodi[m]->forme);
        const int16_t riga = rigaDi(*p.metodi[m]);
        for (int16_t r = 0; r < n; ++r)
            dati.push_back({&forme, &righe[r].risultati[riga], &righe[r].errori[riga], &p.campioni[p.indice(m, r)],
                            righe[r].risultati[riga].ultimo.bMancato, richiesta.conEsatto && n == 1, richiesta.esatto,
                            n > 1 ? forme.nome + (": " + testoNumero(righe[r].parti)) + " parti" : forme.titolo});
    }
    return dati;
}

// The plot areas as low as the longest title needs, in every panel alike.
void altezzaTitoli(Geometria& g, const std::vector<DatiPannello>& dati, double altezzaArea) {
    size_t righe = 1;
    for (const DatiPannello& d : dati)
        righe = std::max(righe, righeDiTesto(d.titolo, larghezzaTitoli(g), kCorpoTitoloPannello).size());
    g.alto = kTitoloPannello + 1.25 * kCorpoTitoloPannello * static_cast<double>(righe - 1) + kSopraArea;
    g.basso = g.alto + altezzaArea;
}

// Where panel k stands: the left edge of its column, and its row of the grid. With one
// number of parts the methods fill the rows; with several, a method's panels fill rows of
// their own.
struct Posto {
    double x;
    size_t riga;
};
Posto postoDi(const Geometria& g, const Pannelli& p, size_t k) {
    const auto n = static_cast<size_t>(p.righe), colonne = static_cast<size_t>(g.colonne);
    const size_t m = k / n, indice = n > 1 ? k % n : m;
    const size_t perMetodo = (n + colonne - 1) / colonne;
    return {g.larghezza * static_cast<double>(indice % colonne),
            n > 1 ? m * perMetodo + indice / colonne : indice / colonne};
}

// The page's title: the formula and its interval, then the number of parts and the step,
// or the list of the numbers of parts and the exact value. The baseline of its last line.
double titoloPagina(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe,
                    int16_t n) {
    const std::string dopo =
        n > 1 ? ": " + elencoParti(righe, n) +
                    (richiesta.conEsatto ? "; valore esatto " + testoNumero(richiesta.esatto) : "")
              : ": " + testoNumero(righe[0].parti) + " parti, passo " + testoNumero(righe[0].passo);
    char attributi[48];
    std::snprintf(attributi, sizeof attributi, "class=\"titolo\" font-size=\"%g\"", kCorpoTitolo);
    return testoSvg(svg, kMargine, kTitoloPagina, testoTitolo(piano, richiesta.a, richiesta.b, dopo.c_str()),
                    kLarghezzaPagina - 2 * kMargine, kCorpoTitolo, attributi);
}

}  // namespace

void disegna(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe, int16_t n) {
    if (n == 0) return;
    Pannelli p;
    pannelliDi(piano, richiesta, righe, n, p);
    if (p.quantiMetodi == 0) return;
    Curva curvaFine;
    tracciaCurva(piano, richiesta.a, richiesta.b, curvaFine);
    double altezzaArea = 0;
    Geometria g = geometria(richiesta, p, curvaFine, altezzaArea);
    const std::vector<DatiPannello> dati = datiPannelli(richiesta, righe, p);
    altezzaTitoli(g, dati, altezzaArea);

    // Each panel drawn in its own units, and the legends all in two columns or all in one;
    // each row of the grid as high as its highest panel.
    std::vector<std::string> pannelli(p.quanti());
    std::vector<Legenda> legende;
    for (size_t k = 0; k < p.quanti(); ++k)
        legende.push_back(disegnaPannello(pannelli[k], g, static_cast<int16_t>(k), dati[k], curvaFine));
    bool affiancate = true;
    for (const Legenda& l : legende) affiancate = affiancate && l.affiancabile(larghezzaLegende(g));
    std::vector<double> alte;
    for (size_t k = 0; k < p.quanti(); ++k) {
        const size_t riga = postoDi(g, p, k).riga;
        const double alta =
            legende[k].scrivi(pannelli[k], g.xTesti, g.basso + kPrimaVoce, larghezzaLegende(g), affiancate) +
            kSottoLegenda;
        if (alte.size() <= riga) alte.resize(riga + 1, 0);
        alte[riga] = std::max(alte[riga], alta);
    }

    std::string titolo;
    std::vector<double> cime(alte.size());
    double cima = titoloPagina(titolo, piano, richiesta, righe, n) + kSottoTitoloPagina;
    for (size_t r = 0; r < alte.size(); ++r) {
        cime[r] = cima;
        cima += alte[r];
    }
    apriSvg(svg, cima);
    svg += "<defs>\n<pattern id=\"tratteggio\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#555555\" "
           "stroke-width=\"1.5\"/></pattern>\n</defs>\n";
    svg += titolo;
    for (size_t k = 0; k < pannelli.size(); ++k) {
        const Posto posto = postoDi(g, p, k);
        aggiungiSvg(svg, "<g class=\"pannello\" transform=\"translate(%.2f %.2f)\">\n", posto.x, cime[posto.riga]);
        svg += pannelli[k];
        svg += "</g>\n";
    }
    chiudiSvg(svg);
}
