// The picture of the convergence, in the layout of the row's picture: a white page, the
// title, the plot area with its logarithmic ticks and axis labels, and the legend on the
// right. A method of order p has an error near C/n^p, a line of slope -p on these axes.
#include "cli/convergence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/picture.h"

namespace {

// The page and the plot area are in SVG units, where y grows downwards, so kBasso is greater than
// kAlto. The plot measures 580 by 460, and the legend starts 42 units to the right of it.
constexpr int16_t kLarghezza = 1040;
constexpr int16_t kAltezza = 600;
constexpr double kSinistra = 100, kDestra = 680, kAlto = 60, kBasso = 520;
constexpr double kLegenda = 722;

// The window of the plot, in decades: log10 of n, then of the error.
struct Finestra {
    // Both intervals must have a width above zero, since pixelX and pixelY divide by it; finestra
    // sees to that.
    long double x0, x1, y0, y1;
};

// Takes a logarithm, not a number of parts. With a window from 0 to 2, lx = 1 falls halfway: 100 +
// 0.5 * 580 = 390.
double pixelX(const Finestra& f, long double lx) {
    return static_cast<double>(kSinistra + (lx - f.x0) / (f.x1 - f.x0) * (kDestra - kSinistra));
}
// Subtracts from the bottom edge, so that larger errors stand higher. With a window from -4 to 0,
// ly = -1 gives 520 - 0.75 * 460 = 175.
double pixelY(const Finestra& f, long double ly) {
    return static_cast<double>(kBasso - (ly - f.y0) / (f.y1 - f.y0) * (kBasso - kAlto));
}

// How a series is drawn; its swatch in the legend is drawn with the same. The first two
// are the mean and the trapezoids, whose errors are equal on the dialog's abscissas: a
// large hollow square around a small dot keeps both in sight.
enum Forma : int16_t { kQuadratoVuoto, kCerchio, kRombo, kTriangolo, kQuadratoPieno };
struct StileSerie {
    const char* colore;
    const char* tratteggio;
    Forma forma;
};
// Indexed by a series' position in the list to draw, not by its method: when a column is left out,
// the later ones move up a style. The plot and the legend use the same index and so agree.
constexpr StileSerie kStiliSerie[kMassimoSerie] = {
    {kVermiglio, "7,4", kQuadratoVuoto}, {kVerdeAzzurro, "none", kCerchio},  {kBlu, "2,3", kRombo},
    {kArancio, "9,3,2,3", kTriangolo},   {kPorpora, "none", kQuadratoPieno}, {"#000000", "4,2", kCerchio},
    {kCeleste, "none", kRombo},          {"#777777", "1,2", kTriangolo},
};

// The reference lines: slope, dashes, the shade of grey.
constexpr struct {
    int16_t ordine;
    const char* tratteggio;
} kRiferimenti[] = {{1, "2,4"}, {2, "10,5"}, {4, "14,4,3,4"}};
constexpr const char* kGrigio = "#666666";

// The table's error columns, in their order, with the name and the legend's text of each.
constexpr struct {
    Colonna colonna;
    // Ends up in the id of the series' group, so it must differ from the others and hold no
    // spaces.
    const char* nome;
    const char* etichetta;
} kColonneSerie[] = {
    {kColErrMedio, "medio", "medio (rettangoli)"},      {kColErrTrapezi, "trapezi", "trapezi"},
    {kColErrPuntoMedio, "puntomedio", "punto medio"},   {kColErrSimpson, "simpson", "Simpson"},
    {kColErrRomberg, "romberg", "Romberg (diagonale)"},
};

// Zero has no logarithm, and an infinite or NaN error has no place on the axis. A negative error
// passes, because every caller takes its absolute value first. The window, the line and the marks
// all use this one test, so each point drawn was counted in the window.
bool disegnabile(const SerieErrori& s, int16_t r) {
    return s.presenti[r] && s.errori[r] != 0 && std::isfinite(s.errori[r]);
}

// The decades that hold every number of parts and every error drawn, and the point that the
// reference lines pass through, a third of a decade above the first series' first error.
void finestra(const double (&parti)[kMaxRows], const int16_t (&ordine)[kMaxRows], int16_t n, const SerieErrori* serie,
              int16_t quante, Finestra& f, long double& ancoraX, long double& ancoraY, bool& ancora) {
    // Reads the smallest and the largest number of parts through the sorted indices, so n must be
    // at least 1 and the numbers of parts positive.
    f.x0 = std::log10(static_cast<long double>(parti[ordine[0]]));
    f.x1 = std::log10(static_cast<long double>(parti[ordine[n - 1]]));
    // A sixteenth of the width on each side, but at least 0.15 decades. With a single N the width
    // is 0, and this minimum alone keeps x1 above x0; from 10 to 100000 the margin is 4 / 16 =
    // 0.25.
    long double margine = std::max(0.15L, (f.x1 - f.x0) / 16);
    f.x0 -= margine;
    f.x1 += margine;
    long double minimo = INFINITY, massimo = -INFINITY;
    ancora = false;
    for (int16_t s = 0; s < quante; ++s)
        for (int16_t k = 0; k < n; ++k) {
            int16_t r = ordine[k];
            if (!disegnabile(serie[s], r)) continue;
            long double ly = std::log10(std::fabs(static_cast<long double>(serie[s].errori[r])));
            minimo = std::min(minimo, ly);
            massimo = std::max(massimo, ly);
            // Only the first drawable point found sets the anchor; if the first series has none, a
            // later series supplies it.
            if (ancora) continue;
            ancora = true;
            ancoraX = std::log10(static_cast<long double>(parti[r]));
            ancoraY = ly + 0.3L;
            // The anchor lies above its point and could otherwise fall outside the window.
            massimo = std::max(massimo, ancoraY);
        }
    // With no drawable error the limits are still infinite, and the divisions in pixelY would be
    // meaningless; 0 and 0 become the window from 0 to 1 below.
    if (!ancora) minimo = massimo = 0;
    // Widened to whole decades, which tacche relies on for its steps and labels. A lone error of
    // 0.002 has logarithm -2.70 and its anchor -2.40, so the window runs from -3 to -2.
    f.y0 = std::floor(minimo);
    f.y1 = std::ceil(massimo);
    if (f.y1 == f.y0) f.y1 = f.y0 + 1;
}

// Draws the frame, the grid with its labels and the two axis titles. It comes before the series,
// so the grid lies beneath them.
void tacche(std::string& svg, const Finestra& f, const double (&parti)[kMaxRows], const int16_t (&ordine)[kMaxRows],
            int16_t n) {
    aggiungiSvg(svg, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" stroke=\"#444\"/>\n",
                kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    // A label every decade, or fewer where the decades are many.
    auto salto = static_cast<long double>(std::ceil((f.y1 - f.y0) / 12));
    // Both ends are whole numbers, so the steps of 1 are exact: the top decade is reached and the
    // remainder below can be compared with 0.
    for (long double d = f.y0; d <= f.y1; d += 1) {
        double y = pixelY(f, d);
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", kSinistra, y,
                    kDestra, y);
        // The line is drawn at every decade, only the label is skipped. Over 20 decades salto is
        // ceil(20 / 12) = 2, and every second decade is labelled, counting from the bottom.
        if (std::fmod(d - f.y0, salto) != 0) continue;
        aggiungiSvg(svg,
                    "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">10<tspan dy=\"-6\" font-size=\"10\">%d</tspan>"
                    "</text>\n",
                    kSinistra - 8, y + 4, static_cast<int>(d));
    }
    // A tick at every number of parts, labelled where the label has room.
    double ultima = -1000;
    for (int16_t k = 0; k < n; ++k) {
        double x = pixelX(f, std::log10(static_cast<long double>(parti[ordine[k]])));
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", x, kAlto, x,
                    kBasso);
        // The distance is taken from the last label written, not from the last tick. With N from
        // 10 to 1000 a decade takes about 252 units, so 12 stands 20 units after 10 and keeps its
        // line but loses its label. A repeated N is labelled once.
        if (x - ultima < 34) continue;
        ultima = x;
        aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">", x, kBasso + 20);
        numeroSvg(svg, parti[ordine[k]]);
        svg += "</text>\n";
    }
    aggiungiSvg(
        svg,
        "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\">n (numero di "
        "parti)</text>\n",
        (kSinistra + kDestra) / 2, kBasso + 46);
    double y = (kAlto + kBasso) / 2, x = kSinistra - 58;
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\" "
                "transform=\"rotate(-90 %.2f %.2f)\">errore assoluto |integrale - valore esatto|</text>\n",
                x, y, x, y);
}

// Centres the mark on x, y: the squares are moved back by half their side. The class tells the
// points of the plot from the samples in the legend. There is no default case, so a new Forma
// needs its own branch here or nothing is drawn.
void segno(std::string& svg, const char* classe, const StileSerie& s, double x, double y) {
    switch (s.forma) {
    case kQuadratoVuoto:
        aggiungiSvg(svg,
                    "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"11\" height=\"11\" fill=\"none\" stroke=\"%s\" "
                    "stroke-width=\"1.8\"/>\n",
                    classe, x - 5.5, y - 5.5, s.colore);
        break;
    case kCerchio:
        aggiungiSvg(svg, "<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"3.2\" fill=\"%s\"/>\n", classe, x, y,
                    s.colore);
        break;
    case kRombo:
        aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\" fill=\"%s\"/>\n",
                    classe, x, y - 5, x + 5, y, x, y + 5, x - 5, y, s.colore);
        break;
    case kTriangolo:
        aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\" fill=\"%s\"/>\n", classe, x,
                    y - 5, x + 5, y + 4, x - 5, y + 4, s.colore);
        break;
    case kQuadratoPieno:
        aggiungiSvg(svg, "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"8\" height=\"8\" fill=\"%s\"/>\n", classe,
                    x - 4, y - 4, s.colore);
        break;
    }
}

// Writes attributes only, so the caller must have opened a tag and must close it afterwards. The
// word "none" in the style tables means a solid line, and no dash attribute is written for it.
void stileLinea(std::string& svg, const char* colore, const char* tratteggio, double spessore) {
    aggiungiSvg(svg, " fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\"", colore, spessore);
    if (std::strcmp(tratteggio, "none") != 0) aggiungiSvg(svg, " stroke-dasharray=\"%s\"", tratteggio);
}

// The radius of 10 clears the largest mark, the hollow square, whose corners are about 7.8 from
// its centre.
void anello(std::string& svg, const char* classe, double x, double y) {
    aggiungiSvg(svg,
                "<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"10\" fill=\"none\" stroke=\"black\" "
                "stroke-width=\"1.2\" stroke-dasharray=\"2,2\"/>\n",
                classe, x, y);
}

// A series: its line, broken where an error is missing, its points, and a ring around the
// points of the marked rows. Tells how many points it drew ringed, and how many errors of
// 0 it left out.
void serieDisegnata(std::string& svg, const Finestra& f, const SerieErrori& s, const StileSerie& stile,
                    const double (&parti)[kMaxRows], const bool (&segnati)[kMaxRows],
                    const int16_t (&ordine)[kMaxRows], int16_t n, int16_t& anelli, int16_t& nulli) {
    aggiungiSvg(svg, "<g class=\"serie\" id=\"serie-%s\">\n<path class=\"linea\"", s.nome);
    stileLinea(svg, stile.colore, stile.tratteggio, 1.8);
    svg += " d=\"";
    // True while the path can go on with L; a missing error clears it, and the next point starts
    // afresh with M. Errors present, missing, present, present give M, M, L: the first point has
    // no line and shows only by its mark.
    bool aperta = false;
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) {
            aperta = false;
            // Counts only errors that are present and exactly 0; missing, infinite and NaN ones
            // break the line without being counted.
            nulli += s.presenti[r] && s.errori[r] == 0 ? 1 : 0;
            continue;
        }
        aggiungiSvg(svg, "%s%.2f,%.2f ", aperta ? "L" : "M",
                    pixelX(f, std::log10(static_cast<long double>(parti[r]))),
                    pixelY(f, std::log10(std::fabs(static_cast<long double>(s.errori[r])))));
        aperta = true;
    }
    svg += "\"/>\n";
    // A second pass, because the path element must be finished before other elements follow, and
    // so that the marks are painted over the line.
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) continue;
        double x = pixelX(f, std::log10(static_cast<long double>(parti[r])));
        double y = pixelY(f, std::log10(std::fabs(static_cast<long double>(s.errori[r]))));
        segno(svg, "punto", stile, x, y);
        if (!segnati[r]) continue;
        anello(svg, "segnato", x, y);
        ++anelli;
    }
    svg += "</g>\n";
}

// The line of slope -ordine through the anchor, from the anchor's n to the right edge, and
// its label: its slope beside the edge, or its name where it leaves through the bottom.
void riferimento(std::string& svg, const Finestra& f, int16_t ordine, const char* tratteggio, long double ancoraX,
                 long double ancoraY, std::string& etichette) {
    // The line meets the bottom at a distance of (ancoraY - y0) / ordine from the anchor. With the
    // anchor at (1, -1.7), y0 = -5 and x1 = 3, slope 1 would get there at 4.3 and is stopped at 3,
    // where y is -3.7; slope 4 gets there at 1.825.
    long double fine = std::min(f.x1, ancoraX + (ancoraY - f.y0) / ordine);
    long double yFine = ancoraY - ordine * (fine - ancoraX);
    aggiungiSvg(svg, "<line class=\"riferimento\" id=\"pendenza-%d\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"",
                ordine, pixelX(f, ancoraX), pixelY(f, ancoraY), pixelX(f, fine), pixelY(f, yFine));
    stileLinea(svg, kGrigio, tratteggio, 1.4);
    svg += "/>\n";
    // Comparing for equality is sound here, since std::min returns one of its two arguments
    // unchanged. The label goes to a separate string because beside the edge it lies outside the
    // clipping area.
    if (fine == f.x1)
        aggiungiSvg(etichette, "<text x=\"%.2f\" y=\"%.2f\" fill=\"%s\">-%d</text>\n", kDestra + 5,
                    pixelY(f, yFine) + 4, kGrigio, ordine);
    else
        aggiungiSvg(etichette,
                    "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\" fill=\"%s\" stroke=\"white\" "
                    "stroke-width=\"4\" paint-order=\"stroke\">pendenza -%d</text>\n",
                    pixelX(f, fine) - 6, kBasso - 8, kGrigio, ordine);
}

struct Legenda {
    // The baseline of the next entry; voce moves it down by 24, and samples are drawn 4 above it,
    // so they must be drawn before voce is called.
    double y;
};

// The text may carry markup: callers pass a tspan and a character reference.
void voce(std::string& svg, Legenda& l, const char* testo) {
    aggiungiSvg(svg, "<text class=\"voce\" x=\"%.2f\" y=\"%.2f\">%s</text>\n", kLegenda + 40, l.y, testo);
    l.y += 24;
}

void legenda(std::string& svg, const SerieErrori* serie, int16_t quante, int16_t anelli, int16_t nulli,
             double esatto) {
    Legenda l{kAlto + 14};
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-weight=\"bold\">Errore di ogni metodo</text>\n", kLegenda,
                l.y);
    l.y += 26;
    // The series must come in the same order as in the plot, since the style is chosen by
    // position.
    for (int16_t s = 0; s < quante; ++s) {
        const StileSerie& stile = kStiliSerie[s];
        aggiungiSvg(svg, "<path class=\"simbolo\"");
        stileLinea(svg, stile.colore, stile.tratteggio, 1.8);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kLegenda, l.y - 4, kLegenda + 32, l.y - 4);
        segno(svg, "simbolo", stile, kLegenda + 16, l.y - 4);
        voce(svg, l, serie[s].etichetta);
    }
    l.y += 6;
    for (const auto& r : kRiferimenti) {
        aggiungiSvg(svg, "<path class=\"simbolo\"");
        stileLinea(svg, kGrigio, r.tratteggio, 1.4);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kLegenda, l.y - 4, kLegenda + 32, l.y - 4);
        char testo[128];
        // The buffer must hold the whole text, markup included: a cut would lose the closing tag
        // of the tspan.
        std::snprintf(testo, sizeof testo, "pendenza -%d: errore come 1/n<tspan dy=\"-5\" font-size=\"9\">%d</tspan>",
                      r.ordine, r.ordine);
        voce(svg, l, testo);
    }
    l.y += 6;
    // The counts cover all the series together, so this explanation appears only if at least one
    // ring was really drawn.
    if (anelli > 0) {
        anello(svg, "simbolo", kLegenda + 16, l.y - 4);
        voce(svg, l, "riga * : il campione in b non &#232; preso");
    }
    if (nulli > 0) {
        char testo[80];
        std::snprintf(testo, sizeof testo, "errori nulli, non disegnati: %d", nulli);
        voce(svg, l, testo);
    }
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\">valore esatto = ", kLegenda, l.y + 10);
    numeroSvg(svg, esatto);
    svg += "</text>\n";
}

}  // namespace

// Turns the table's rows into one series per error column, keeping those with at least one value
// present, and returns how many were kept. Entries from that number onwards may hold leftovers and
// must not be read.
int16_t serieDalleRighe(const Riga (&righe)[kMaxRows], const Presenti (&presenti)[kMaxRows], int16_t n,
                        SerieErrori (&serie)[kMassimoSerie]) {
    int16_t quante = 0;
    for (const auto& c : kColonneSerie) {
        // Each column is written into the next free entry, which is reused if the column proves
        // empty. With only medio and simpson present, medio stays in 0, trapezi and puntomedio are
        // overwritten in 1, and simpson stays there.
        SerieErrori& s = serie[quante];
        s.nome = c.nome;
        s.etichetta = c.etichetta;
        bool qualcuna = false;
        for (int16_t r = 0; r < n; ++r) {
            s.presenti[r] = presenti[r][c.colonna];
            s.errori[r] = righe[r][c.colonna];
            qualcuna = qualcuna || s.presenti[r];
        }
        // Keeps quante below kMassimoSerie, so that the next column still has an entry to be
        // written into.
        if (qualcuna && quante + 1 < kMassimoSerie) ++quante;
    }
    return quante;
}

void disegnaConvergenza(std::string& svg, const Piano& piano, double a, double b, double esatto,
                        const double (&parti)[kMaxRows], const bool (&segnati)[kMaxRows], int16_t n,
                        const SerieErrori* serie, int16_t quante) {
    // Row indices are sorted instead of the rows, because parti, segnati and the arrays of every
    // series share the same index. Parts 100, 10, 50 give the order 1, 2, 0.
    int16_t ordine[kMaxRows];
    for (int16_t r = 0; r < n; ++r) ordine[r] = r;
    // Stable, so rows with the same N keep the order of the table.
    std::stable_sort(ordine, ordine + n, [&parti](int16_t i, int16_t j) { return parti[i] < parti[j]; });
    Finestra f{};
    long double ancoraX = 0, ancoraY = 0;
    bool ancora = false;
    finestra(parti, ordine, n, serie, quante, f, ancoraX, ancoraY, ancora);

    apriSvg(svg, kLarghezza, kAltezza);
    titoloSvg(svg, piano, a, b, kSinistra, 32);
    // Completes the title and closes the text element that titoloSvg leaves open.
    svg += ": l'errore al crescere del numero di parti</text>\n";
    aggiungiSvg(svg,
                "<defs><clipPath id=\"area\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/></clipPath>"
                "</defs>\n",
                kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    tacche(svg, f, parti, ordine, n);
    svg += "<g clip-path=\"url(#area)\">\n";
    std::string etichette;
    // Without a drawable error there is no point to pass the reference lines through. They come
    // before the series so as to lie beneath them.
    if (ancora)
        for (const auto& r : kRiferimenti) riferimento(svg, f, r.ordine, r.tratteggio, ancoraX, ancoraY, etichette);
    // Added to by each series in turn, so the legend, which reads them, has to come after the
    // loop.
    int16_t anelli = 0, nulli = 0;
    for (int16_t s = 0; s < quante; ++s)
        serieDisegnata(svg, f, serie[s], kStiliSerie[s], parti, segnati, ordine, n, anelli, nulli);
    svg += "</g>\n";
    // Added once the clipped group is closed, or the slopes written beside the right edge would be
    // cut away.
    svg += etichette;
    legenda(svg, serie, quante, anelli, nulli, esatto);
    chiudiSvg(svg);
}
