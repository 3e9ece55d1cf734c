// The picture of the convergence, in the layout of the row's picture: a white page, the
// title, the plot area with its logarithmic ticks and axis labels, and the legend on the
// right. A method of order p has an error near C/n^p, a line of slope -p on these axes.
#include "cli/convergence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cli/svg.h"

namespace {

// The methods one picture may show.
constexpr int16_t kMostSeries = 8;
static_assert(kMostSeries >= kMethodRows);

// One method's errors, a value for each row where presente is true.
struct SerieErrori {
    const char* nome;       // in the picture's ids: letters only
    const char* etichetta;  // in its legend
    double errori[kMaxRows];
    bool presenti[kMaxRows];
};

// The rows: their numbers of parts, which of them miss their sample at b, and the order
// of n in which they are drawn.
struct Righe {
    double parti[kMaxRows];
    bool segnati[kMaxRows];
    int16_t ordine[kMaxRows];
    int16_t n;
};

// The point that the reference lines pass through, in decades, where there is one.
struct Ancora {
    long double x = 0, y = 0;
    bool data = false;
};

// What the series left out of the axes, for the legend: the points ringed and the errors
// of 0.
struct Conteggi {
    int16_t anelli = 0, nulli = 0;
};

constexpr int16_t kLarghezza = 1040;
constexpr int16_t kAltezza = 600;
constexpr double kSinistra = 100, kDestra = 680, kAlto = 60, kBasso = 520;
constexpr double kLegenda = 722;

// The window of the plot, in decades: log10 of n, then of the error.
struct Finestra {
    long double x0, x1, y0, y1;
};

// The pixels of a point of the window, given in decades.
double pixelDecadeX(const Finestra& f, long double lx) {
    return static_cast<double>(kSinistra + (lx - f.x0) / (f.x1 - f.x0) * (kDestra - kSinistra));
}
double pixelDecadeY(const Finestra& f, long double ly) {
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
constexpr StileSerie kStiliSerie[kMostSeries] = {
    {kVermiglio, "7,4", kQuadratoVuoto}, {kVerdeAzzurro, "none", kCerchio},  {kBlu, "2,3", kRombo},
    {kArancio, "9,3,2,3", kTriangolo},   {kPorpora, "none", kQuadratoPieno}, {"#000000", "4,2", kCerchio},
    {kCeleste, "none", kRombo},          {"#777777", "1,2", kTriangolo},
};

// The reference lines: slope, dashes, the shade of grey.
struct Riferimento {
    int16_t ordine;
    const char* tratteggio;
};
constexpr Riferimento kRiferimenti[] = {{1, "2,4"}, {2, "10,5"}, {4, "14,4,3,4"}};
constexpr const char* kGrigio = "#666666";

bool disegnabile(const SerieErrori& s, int16_t r) {
    return s.presenti[r] && s.errori[r] != 0 && std::isfinite(s.errori[r]);
}

// The decades that hold every number of parts and every error drawn, and the point that the
// reference lines pass through, a third of a decade above the first series' first error.
void finestra(const Righe& righe, const SerieErrori* serie, int16_t quante, Finestra& f, Ancora& ancora) {
    const auto& parti = righe.parti;
    const auto& ordine = righe.ordine;
    const int16_t n = righe.n;
    f.x0 = std::log10(static_cast<long double>(parti[ordine[0]]));
    f.x1 = std::log10(static_cast<long double>(parti[ordine[n - 1]]));
    long double margine = std::max(0.15L, (f.x1 - f.x0) / 16);
    f.x0 -= margine;
    f.x1 += margine;
    long double minimo = INFINITY, massimo = -INFINITY;
    ancora.data = false;
    for (int16_t s = 0; s < quante; ++s)
        for (int16_t k = 0; k < n; ++k) {
            int16_t r = ordine[k];
            if (!disegnabile(serie[s], r)) continue;
            long double ly = std::log10(std::fabs(static_cast<long double>(serie[s].errori[r])));
            minimo = std::min(minimo, ly);
            massimo = std::max(massimo, ly);
            if (ancora.data) continue;
            ancora.data = true;
            ancora.x = std::log10(static_cast<long double>(parti[r]));
            ancora.y = ly + 0.3L;
            massimo = std::max(massimo, ancora.y);
        }
    if (!ancora.data) minimo = massimo = 0;
    f.y0 = std::floor(minimo);
    f.y1 = std::ceil(massimo);
    if (f.y1 == f.y0) f.y1 = f.y0 + 1;
}

void taccheDecadi(std::string& svg, const Finestra& f, const Righe& righe) {
    const auto& parti = righe.parti;
    const auto& ordine = righe.ordine;
    aggiungiSvg(svg, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" stroke=\"#444\"/>\n",
                kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    // A label every decade, or fewer where the decades are many.
    auto salto = static_cast<long double>(std::ceil((f.y1 - f.y0) / 12));
    for (long double d = f.y0; d <= f.y1; d += 1) {
        double y = pixelDecadeY(f, d);
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", kSinistra, y,
                    kDestra, y);
        if (std::fmod(d - f.y0, salto) != 0) continue;
        aggiungiSvg(svg,
                    "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">10<tspan dy=\"-6\" font-size=\"10\">%d</tspan>"
                    "</text>\n",
                    kSinistra - 8, y + 4, static_cast<int>(d));
    }
    // A tick at every number of parts, labelled where the label has room.
    double ultima = -1000;
    for (int16_t k = 0; k < righe.n; ++k) {
        double x = pixelDecadeX(f, std::log10(static_cast<long double>(parti[ordine[k]])));
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", x, kAlto, x,
                    kBasso);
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

void stileLinea(std::string& svg, const char* colore, const char* tratteggio, double spessore) {
    aggiungiSvg(svg, " fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\"", colore, spessore);
    if (std::strcmp(tratteggio, "none") != 0) aggiungiSvg(svg, " stroke-dasharray=\"%s\"", tratteggio);
}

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
                    const Righe& righe, Conteggi& conteggi) {
    const auto& parti = righe.parti;
    const auto& ordine = righe.ordine;
    const int16_t n = righe.n;
    aggiungiSvg(svg, "<g class=\"serie\" id=\"serie-%s\">\n<path class=\"linea\"", s.nome);
    stileLinea(svg, stile.colore, stile.tratteggio, 1.8);
    svg += " d=\"";
    bool aperta = false;
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) {
            aperta = false;
            conteggi.nulli = static_cast<int16_t>(conteggi.nulli + (s.presenti[r] && s.errori[r] == 0 ? 1 : 0));
            continue;
        }
        aggiungiSvg(svg, "%s%.2f,%.2f ", aperta ? "L" : "M",
                    pixelDecadeX(f, std::log10(static_cast<long double>(parti[r]))),
                    pixelDecadeY(f, std::log10(std::fabs(static_cast<long double>(s.errori[r])))));
        aperta = true;
    }
    svg += "\"/>\n";
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) continue;
        double x = pixelDecadeX(f, std::log10(static_cast<long double>(parti[r])));
        double y = pixelDecadeY(f, std::log10(std::fabs(static_cast<long double>(s.errori[r]))));
        segno(svg, "punto", stile, x, y);
        if (!righe.segnati[r]) continue;
        anello(svg, "segnato", x, y);
        ++conteggi.anelli;
    }
    svg += "</g>\n";
}

// The line of slope -ordine through the anchor, from the anchor's n to the right edge, and
// its label: its slope beside the edge, or its name where it leaves through the bottom.
void riferimento(std::string& svg, const Finestra& f, const Riferimento& r, const Ancora& ancora,
                 std::string& etichette) {
    const int16_t ordine = r.ordine;
    const long double fine = std::min(f.x1, ancora.x + (ancora.y - f.y0) / ordine);
    const long double yFine = ancora.y - ordine * (fine - ancora.x);
    aggiungiSvg(svg, "<line class=\"riferimento\" id=\"pendenza-%d\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"",
                ordine, pixelDecadeX(f, ancora.x), pixelDecadeY(f, ancora.y), pixelDecadeX(f, fine),
                pixelDecadeY(f, yFine));
    stileLinea(svg, kGrigio, r.tratteggio, 1.4);
    svg += "/>\n";
    if (fine == f.x1)
        aggiungiSvg(etichette, "<text x=\"%.2f\" y=\"%.2f\" fill=\"%s\">-%d</text>\n", kDestra + 5,
                    pixelDecadeY(f, yFine) + 4, kGrigio, ordine);
    else
        aggiungiSvg(etichette,
                    "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\" fill=\"%s\" stroke=\"white\" "
                    "stroke-width=\"4\" paint-order=\"stroke\">pendenza -%d</text>\n",
                    pixelDecadeX(f, fine) - 6, kBasso - 8, kGrigio, ordine);
}

// The legend on the right: where its next entry goes.
struct LegendaSerie {
    double y;
};

void voceSerie(std::string& svg, LegendaSerie& l, const char* testo) {
    aggiungiSvg(svg, "<text class=\"voce\" x=\"%.2f\" y=\"%.2f\">%s</text>\n", kLegenda + 40, l.y, testo);
    l.y += 24;
}

void legendaSerie(std::string& svg, const SerieErrori* serie, int16_t quante, const Conteggi& conteggi,
                  double esatto) {
    LegendaSerie l{kAlto + 14};
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-weight=\"bold\">Errore di ogni metodo</text>\n", kLegenda,
                l.y);
    l.y += 26;
    for (int16_t s = 0; s < quante; ++s) {
        const StileSerie& stile = kStiliSerie[s];
        aggiungiSvg(svg, "<path class=\"simbolo\"");
        stileLinea(svg, stile.colore, stile.tratteggio, 1.8);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kLegenda, l.y - 4, kLegenda + 32, l.y - 4);
        segno(svg, "simbolo", stile, kLegenda + 16, l.y - 4);
        voceSerie(svg, l, serie[s].etichetta);
    }
    l.y += 6;
    for (const auto& r : kRiferimenti) {
        aggiungiSvg(svg, "<path class=\"simbolo\"");
        stileLinea(svg, kGrigio, r.tratteggio, 1.4);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", kLegenda, l.y - 4, kLegenda + 32, l.y - 4);
        const std::string ordine = std::to_string(r.ordine);
        voceSerie(svg, l,
                  ("pendenza -" + ordine + ": errore come 1/n<tspan dy=\"-5\" font-size=\"9\">" + ordine + "</tspan>")
                      .c_str());
    }
    l.y += 6;
    if (conteggi.anelli > 0) {
        anello(svg, "simbolo", kLegenda + 16, l.y - 4);
        voceSerie(svg, l, "riga * : il campione in b non &#232; preso");
    }
    if (conteggi.nulli > 0)
        voceSerie(svg, l, ("errori nulli, non disegnati: " + std::to_string(conteggi.nulli)).c_str());
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\">valore esatto = ", kLegenda, l.y + 10);
    numeroSvg(svg, esatto);
    svg += "</text>\n";
}

// The series of the methods chosen whose errors the rows hold, in the order of the rows
// of the methods.
int16_t serieDalleRighe(const Richiesta& richiesta, const RigaTabella* righe, int16_t n,
                        SerieErrori (&serie)[kMostSeries]) {
    int16_t quante = 0;
    for (int16_t m = 0; m < kMethodRows; ++m) {
        if (!richiesta.metodi[m]) continue;
        SerieErrori& s = serie[quante];
        s.nome = kMetodi[m].errore;
        s.etichetta = kMetodi[m].serie;
        bool qualcuna = false;
        for (int16_t r = 0; r < n; ++r) {
            s.presenti[r] = righe[r].errori[m].conErrore;
            s.errori[r] = righe[r].errori[m].errore;
            qualcuna = qualcuna || s.presenti[r];
        }
        if (qualcuna) ++quante;
    }
    return quante;
}

}  // namespace

void disegnaConvergenza(std::string& svg, const Piano& piano, const Richiesta& richiesta, const RigaTabella* righe,
                        int16_t n) {
    Righe d{};
    d.n = n;
    for (int16_t r = 0; r < n; ++r) {
        d.parti[r] = righe[r].parti;
        d.segnati[r] = campioniDellaRiga(richiesta, righe[r]).ultimo.bMancato;
        d.ordine[r] = r;
    }
    std::stable_sort(d.ordine, d.ordine + n, [&d](int16_t i, int16_t j) { return d.parti[i] < d.parti[j]; });
    SerieErrori serie[kMostSeries];
    const int16_t quante = serieDalleRighe(richiesta, righe, n, serie);
    Finestra f{};
    Ancora ancora;
    finestra(d, serie, quante, f, ancora);

    apriSvg(svg, kLarghezza, kAltezza);
    titoloSvg(svg, piano, richiesta.a, richiesta.b, kSinistra, 32);
    svg += ": l'errore al crescere del numero di parti</text>\n";
    aggiungiSvg(svg,
                "<defs><clipPath id=\"area\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/></clipPath>"
                "</defs>\n",
                kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    taccheDecadi(svg, f, d);
    svg += "<g clip-path=\"url(#area)\">\n";
    std::string etichette;
    if (ancora.data)
        for (const Riferimento& r : kRiferimenti) riferimento(svg, f, r, ancora, etichette);
    Conteggi conteggi;
    for (int16_t s = 0; s < quante; ++s) serieDisegnata(svg, f, serie[s], kStiliSerie[s], d, conteggi);
    svg += "</g>\n";
    svg += etichette;
    legendaSerie(svg, serie, quante, conteggi, richiesta.esatto);
    chiudiSvg(svg);
}
