// The picture of the convergence, in the layout of the row's picture: a white page, the
// title, the plot area with its logarithmic ticks and axis labels, and the legend on the
// right. A method of order p has an error near C/n^p, a line of slope -p on these axes.
#include "cli/convergence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/legend.h"
#include "cli/svg.h"

namespace {

// The methods one picture may show.
constexpr int16_t kMostSeries = 8;
static_assert(kMostSeries >= kMethodRows);

// One method's errors, a value for each row where presente is true, with its bound
// where it has one; and the names of the methods whose errors are the same.
struct SerieErrori {
    const char* nome;       // in the picture's ids: letters only
    std::string etichetta;  // in its legend
    double errori[kMaxRows];
    bool presenti[kMaxRows];
    double limiti[kMaxRows];
    bool conLimiti[kMaxRows];
    bool entro[kMaxRows];    // the error lies within its bound
    bool segnati[kMaxRows];  // the value rests on a loop that missed its sample at b
};

// The rows: their numbers of parts, and the order of n in which they are drawn.
struct Righe {
    double parti[kMaxRows];
    int16_t ordine[kMaxRows];
    int16_t n;
};

// The point that the reference lines pass through, in decades, where there is one.
struct Ancora {
    long double x = 0, y = 0;
    bool data = false;
};

// What the series drew and left out of the axes, for the legend: the points ringed, the
// errors of 0, the bounds and the points within them.
struct Conteggi {
    int16_t anelli = 0, nulli = 0, limiti = 0, vuoti = 0;
};

// The page: the title, the plot area on the left, the legend on the right.
constexpr double kMargine = 16;
constexpr double kTitolo = 32, kSopraArea = 30, kAltezzaArea = 470;
constexpr double kSinistra = 112, kDestra = 780;
constexpr double kLegenda = 836;
// Under the plot: the baselines of the numbers of parts and of the axis's name, and the
// room under the lowest text.
constexpr double kNumeri = 26, kNomeAsse = 58, kSotto = 24;
// The name of the vertical axis, turned, at this distance from the page's left edge.
constexpr double kNomeAsseY = 30;

// The window of the plot, in decades: log10 of n, then of the error; and where the plot
// area lies on the page.
struct Finestra {
    long double x0, x1, y0, y1;
    double alto, basso;
};

// The pixels of a point of the window, given in decades.
double pixelDecadeX(const Finestra& f, long double lx) {
    return static_cast<double>(kSinistra + (lx - f.x0) / (f.x1 - f.x0) * (kDestra - kSinistra));
}
double pixelDecadeY(const Finestra& f, long double ly) {
    return static_cast<double>(f.basso - (ly - f.y0) / (f.y1 - f.y0) * (f.basso - f.alto));
}

// How a series is drawn: its colour and the shape of its marks, each its own, so that
// neither colour alone nor shape alone tells them apart; its swatch in the legend is
// drawn with the same. A mark is filled, or hollow where the error is within its bound.
enum class Forma : int16_t { cerchio, quadrato, rombo, triangolo, triangoloGiu };
struct StileSerie {
    const char* colore;
    Forma forma;
};
constexpr StileSerie kStiliSerie[kMostSeries] = {
    {kVermiglio, Forma::cerchio}, {kBlu, Forma::quadrato},         {kVerdeAzzurro, Forma::rombo},
    {kArancio, Forma::triangolo}, {kPorpora, Forma::triangoloGiu}, {"#000000", Forma::quadrato},
    {kCeleste, Forma::cerchio},   {"#777777", Forma::rombo},
};
// The dashes of a bound's line.
constexpr const char* kTratteggioLimite = "7,4";

// The reference lines: slope, dashes, the shade of grey.
struct Riferimento {
    int16_t ordine;
    const char* tratteggio;
};
constexpr Riferimento kRiferimenti[] = {{1, "2,4"}, {2, "10,5"}, {4, "14,4,3,4"}};
constexpr const char* kGrigio = "#666666";

// Zero has no logarithm, and an infinite or NaN error has no place on the axis. A negative error
// passes, because every caller takes its absolute value first. The window, the line and the marks
// all use this one test, so each point drawn was counted in the window.
bool disegnabile(const SerieErrori& s, int16_t r) {
    return s.presenti[r] && s.errori[r] != 0 && std::isfinite(s.errori[r]);
}

// A bound is drawn beside an error drawn; one that nothing bounds, infinite, is not.
bool limiteDisegnabile(const SerieErrori& s, int16_t r) {
    return disegnabile(s, r) && s.conLimiti[r] && s.limiti[r] > 0 && std::isfinite(s.limiti[r]);
}

// A point of the page, and a box on it.
struct Punto {
    double x, y;
};
struct Riquadrato {
    double x0, y0, x1, y1;
};

// Whether the segment from a to b passes through the box (Liang and Barsky's clipping).
bool attraversa(const Riquadrato& r, Punto a, Punto b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto taglia = [&t0, &t1](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return taglia(-dx, a.x - r.x0) && taglia(dx, r.x1 - a.x) && taglia(-dy, a.y - r.y0) && taglia(dy, r.y1 - a.y);
}

// What a label inside the plot must not cover: the points of the series, with the room
// of their marks, and the lines of the series and of the references.
struct Ostacoli {
    std::vector<Punto> punti;
    std::vector<std::pair<Punto, Punto>> tratti;

    bool copre(const Riquadrato& r) const {
        constexpr double kSegno = 12;  // from a point to the edge of its mark and ring
        for (const Punto& p : punti)
            if (p.x + kSegno > r.x0 && p.x - kSegno < r.x1 && p.y + kSegno > r.y0 && p.y - kSegno < r.y1) return true;
        for (const auto& [a, b] : tratti)
            if (attraversa(r, a, b)) return true;
        return false;
    }
};

// The decades that hold every number of parts, every error drawn and the bounds beside
// them, and the point that the reference lines pass through, a third of a decade above
// the first series' first error.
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
            if (limiteDisegnabile(serie[s], r))
                minimo = std::min(minimo, std::log10(static_cast<long double>(serie[s].limiti[r])));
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
    aggiungiSvg(svg,
                "<rect class=\"cornice\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" "
                "stroke=\"#444\"/>\n",
                kSinistra, f.alto, kDestra - kSinistra, f.basso - f.alto);
    // A label every decade, or fewer where the decades are many.
    auto salto = static_cast<long double>(std::ceil((f.y1 - f.y0) / 12));
    for (long double d = f.y0; d <= f.y1; d += 1) {
        double y = pixelDecadeY(f, d);
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", kSinistra, y,
                    kDestra, y);
        if (std::fmod(d - f.y0, salto) != 0) continue;
        aggiungiSvg(svg,
                    "<text class=\"tacca-y\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">10<tspan dy=\"-7\" "
                    "font-size=\"%g\">%d</tspan></text>\n",
                    kSinistra - 8, y + 5, kCorpoMinimo, static_cast<int>(d));
    }
    // A tick at every number of parts, labelled where the label has room.
    double ultima = -1000;  // the right end of the last label
    for (int16_t k = 0; k < righe.n; ++k) {
        double x = pixelDecadeX(f, std::log10(static_cast<long double>(parti[ordine[k]])));
        aggiungiSvg(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#dddddd\"/>\n", x, f.alto, x,
                    f.basso);
        const std::string numero = testoNumero(parti[ordine[k]]);
        const double meta = larghezzaTesto(numero, kCorpo) / 2;
        if (x - meta < ultima + 10) continue;
        ultima = x + meta;
        aggiungiSvg(svg, "<text class=\"tacca-x\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%s</text>\n", x,
                    f.basso + kNumeri, numero.c_str());
    }
    aggiungiSvg(
        svg,
        "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\">n (numero di "
        "parti)</text>\n",
        (kSinistra + kDestra) / 2, f.basso + kNomeAsse);
    double y = (f.alto + f.basso) / 2, x = kNomeAsseY;
    aggiungiSvg(svg,
                "<text class=\"asse\" x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" font-style=\"italic\" "
                "transform=\"rotate(-90 %.2f %.2f)\">errore assoluto |integrale - valore esatto|</text>\n",
                x, y, x, y);
}

void segno(std::string& svg, const char* classe, const StileSerie& s, double x, double y, bool vuoto) {
    constexpr double r = 5.5;
    switch (s.forma) {
    case Forma::cerchio:
        aggiungiSvg(svg, "<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"", classe, x, y, r - 0.5);
        break;
    case Forma::quadrato:
        aggiungiSvg(svg, "<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", classe, x - r + 1,
                    y - r + 1, 2 * r - 2, 2 * r - 2);
        break;
    case Forma::rombo:
        aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\"", classe, x,
                    y - r - 0.5, x + r, y, x, y + r + 0.5, x - r, y);
        break;
    case Forma::triangolo:
        aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\"", classe, x, y - r - 0.5,
                    x + r, y + r - 1, x - r, y + r - 1);
        break;
    case Forma::triangoloGiu:
        aggiungiSvg(svg, "<polygon class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\"", classe, x, y + r + 0.5,
                    x + r, y - r + 1, x - r, y - r + 1);
        break;
    }
    aggiungiSvg(svg, " fill=\"%s\" stroke=\"%s\" stroke-width=\"1.8\"/>\n", vuoto ? "white" : s.colore, s.colore);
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

// The point of row r of a series, on the page.
Punto puntoDi(const Finestra& f, const SerieErrori& s, const Righe& righe, int16_t r) {
    return {pixelDecadeX(f, std::log10(static_cast<long double>(righe.parti[r]))),
            pixelDecadeY(f, std::log10(std::fabs(static_cast<long double>(s.errori[r]))))};
}

// A series' bound: a light band from the bottom of the area up to it and its dashed line,
// each broken where an error or its bound is not drawn; its line goes into ostacoli.
void limiteDisegnato(std::string& svg, const Finestra& f, const SerieErrori& s, const StileSerie& stile,
                     const Righe& righe, Conteggi& conteggi, Ostacoli& ostacoli) {
    std::string linea, fascia;
    std::vector<Punto> tratto;
    auto chiudi = [&]() {
        if (tratto.size() > 1) {
            aggiungiSvg(fascia, "M%.2f,%.2f ", tratto.front().x, f.basso);
            for (const Punto& p : tratto) aggiungiSvg(fascia, "L%.2f,%.2f ", p.x, p.y);
            aggiungiSvg(fascia, "L%.2f,%.2f Z ", tratto.back().x, f.basso);
        }
        for (size_t k = 0; k < tratto.size(); ++k) {
            aggiungiSvg(linea, "%s%.2f,%.2f ", k == 0 ? "M" : "L", tratto[k].x, tratto[k].y);
            if (k > 0) ostacoli.tratti.emplace_back(tratto[k - 1], tratto[k]);
        }
        tratto.clear();
    };
    for (int16_t k = 0; k < righe.n; ++k) {
        const int16_t r = righe.ordine[k];
        if (!limiteDisegnabile(s, r)) {
            chiudi();
            continue;
        }
        tratto.push_back({pixelDecadeX(f, std::log10(static_cast<long double>(righe.parti[r]))),
                          pixelDecadeY(f, std::log10(static_cast<long double>(s.limiti[r])))});
    }
    chiudi();
    if (linea.empty()) return;
    ++conteggi.limiti;
    aggiungiSvg(svg, "<path class=\"fascia\" fill=\"%s\" fill-opacity=\"0.10\" stroke=\"none\" d=\"%s\"/>\n",
                stile.colore, fascia.c_str());
    aggiungiSvg(svg, "<path class=\"limite\" id=\"limite-%s\"", s.nome);
    stileLinea(svg, stile.colore, kTratteggioLimite, 1.4);
    aggiungiSvg(svg, " d=\"%s\"/>\n", linea.c_str());
}

// A series: its line, broken where an error is missing, its points, hollow where the
// error is within its bound, and a ring around the points whose value rests on a row
// that missed its sample at b. Counts what it drew and the errors of 0 it left out; its
// points and lines go into ostacoli.
void serieDisegnata(std::string& svg, const Finestra& f, const SerieErrori& s, const StileSerie& stile,
                    const Righe& righe, Conteggi& conteggi, Ostacoli& ostacoli) {
    const auto& ordine = righe.ordine;
    const int16_t n = righe.n;
    aggiungiSvg(svg, "<g class=\"serie\" id=\"serie-%s\">\n<path class=\"linea\"", s.nome);
    stileLinea(svg, stile.colore, "none", 1.8);
    svg += " d=\"";
    bool aperta = false;
    Punto prima{};
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) {
            aperta = false;
            conteggi.nulli = static_cast<int16_t>(conteggi.nulli + (s.presenti[r] && s.errori[r] == 0 ? 1 : 0));
            continue;
        }
        const Punto p = puntoDi(f, s, righe, r);
        aggiungiSvg(svg, "%s%.2f,%.2f ", aperta ? "L" : "M", p.x, p.y);
        if (aperta) ostacoli.tratti.emplace_back(prima, p);
        ostacoli.punti.push_back(p);
        prima = p;
        aperta = true;
    }
    svg += "\"/>\n";
    for (int16_t k = 0; k < n; ++k) {
        int16_t r = ordine[k];
        if (!disegnabile(s, r)) continue;
        const Punto p = puntoDi(f, s, righe, r);
        const bool vuoto = s.conLimiti[r] && s.entro[r];
        segno(svg, vuoto ? "punto vuoto" : "punto", stile, p.x, p.y, vuoto);
        conteggi.vuoti = static_cast<int16_t>(conteggi.vuoti + (vuoto ? 1 : 0));
        if (!s.segnati[r]) continue;
        anello(svg, "segnato", p.x, p.y);
        ++conteggi.anelli;
    }
    svg += "</g>\n";
}

// A reference line: its slope, and its ends on the page.
struct LineaRiferimento {
    const Riferimento* riferimento;
    Punto inizio, fine;
    bool aDestra;  // it ends at the right edge of the area
};

// The line of slope -ordine through the anchor, from the anchor's n to where it leaves the
// area, through the right edge or the bottom.
LineaRiferimento lineaDi(const Finestra& f, const Riferimento& r, const Ancora& ancora) {
    const long double fine = std::min(f.x1, ancora.x + (ancora.y - f.y0) / r.ordine);
    const long double yFine = ancora.y - r.ordine * (fine - ancora.x);
    return {&r,
            {pixelDecadeX(f, ancora.x), pixelDecadeY(f, ancora.y)},
            {pixelDecadeX(f, fine), pixelDecadeY(f, yFine)},
            fine == f.x1};
}

void riferimento(std::string& svg, const LineaRiferimento& l) {
    aggiungiSvg(svg, "<line class=\"riferimento\" id=\"pendenza-%d\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"",
                l.riferimento->ordine, l.inizio.x, l.inizio.y, l.fine.x, l.fine.y);
    stileLinea(svg, kGrigio, l.riferimento->tratteggio, 1.4);
    svg += "/>\n";
}

// The slope of a reference line, beside it: past the right edge where it ends there;
// otherwise inside the area, beside the line as near its end as it covers no point and
// no line, and nowhere where there is no such place (the legend names every line).
void etichettaRiferimento(std::string& svg, const Finestra& f, const LineaRiferimento& l, const Ostacoli& ostacoli) {
    char testo[8];
    std::snprintf(testo, sizeof testo, "-%d", l.riferimento->ordine);
    if (l.aDestra) {
        aggiungiSvg(svg, "<text class=\"pendenza\" x=\"%.2f\" y=\"%.2f\" fill=\"%s\">%s</text>\n", kDestra + 6,
                    l.fine.y + 5, kGrigio, testo);
        return;
    }
    const double largo = larghezzaTesto(testo, kCorpo), alto = kCorpo;
    constexpr double kDistacco = 5;
    for (double t = 1; t >= 0.2; t -= 0.04) {
        const Punto p{l.inizio.x + t * (l.fine.x - l.inizio.x), l.inizio.y + t * (l.fine.y - l.inizio.y)};
        // Above and right of a falling line, or below and left of it: the line never
        // meets the box.
        const Riquadrato sopra{p.x + kDistacco, p.y - kDistacco - alto, p.x + kDistacco + largo, p.y - kDistacco};
        const Riquadrato sotto{p.x - kDistacco - largo, p.y + kDistacco, p.x - kDistacco, p.y + kDistacco + alto};
        for (const Riquadrato& r : {sopra, sotto}) {
            if (r.x0 < kSinistra + 2 || r.x1 > kDestra - 2 || r.y0 < f.alto + 2 || r.y1 > f.basso - 2) continue;
            if (ostacoli.copre(r)) continue;
            aggiungiSvg(svg, "<text class=\"pendenza\" x=\"%.2f\" y=\"%.2f\" fill=\"%s\">%s</text>\n", r.x0, r.y1 - 3,
                        kGrigio, testo);
            return;
        }
    }
}

// The swatch of a series: its line, and its mark at the middle.
DisegnaRiquadro riquadroSerie(const StileSerie& stile) {
    return [&stile](std::string& svg, double x, double y) {
        svg += "<path class=\"simbolo\"";
        stileLinea(svg, stile.colore, "none", 1.8);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", x, y - kAltezzaRiquadro / 2, x + kLatoRiquadro,
                    y - kAltezzaRiquadro / 2);
        segno(svg, "simbolo", stile, x + kLatoRiquadro / 2, y - kAltezzaRiquadro / 2, false);
    };
}

// A swatch of a line in grey, dashed as given.
DisegnaRiquadro riquadroLinea(const char* tratteggio) {
    return [tratteggio](std::string& svg, double x, double y) {
        svg += "<path class=\"simbolo\"";
        stileLinea(svg, kGrigio, tratteggio, 1.4);
        aggiungiSvg(svg, " d=\"M%.2f,%.2f L%.2f,%.2f\"/>\n", x, y - kAltezzaRiquadro / 2, x + kLatoRiquadro,
                    y - kAltezzaRiquadro / 2);
    };
}

// The legend on the right of the plot, from its top: the bottom of its last text.
double legendaSerie(std::string& svg, const SerieErrori* serie, int16_t quante, const Conteggi& conteggi,
                    double esatto, double alto) {
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-weight=\"bold\">Errore di ogni metodo</text>\n", kLegenda,
                alto + 14);
    Legenda l;
    using C = Legenda::Colonna;
    for (int16_t s = 0; s < quante; ++s) l.voce(C::sinistra, serie[s].etichetta, riquadroSerie(kStiliSerie[s]));
    if (conteggi.limiti > 0)
        l.voce(C::sinistra,
               "tratteggio e fascia, nel colore del metodo: quanto i campi di nove caratteri dei campioni possono "
               "spostare il valore",
               [](std::string& svg, double x, double y) {
                   aggiungiSvg(svg,
                               "<rect class=\"simbolo\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                               "fill=\"%s\" fill-opacity=\"0.2\"/>\n",
                               x, y - kAltezzaRiquadro / 2, kLatoRiquadro, kAltezzaRiquadro / 2, kGrigio);
                   riquadroLinea(kTratteggioLimite)(svg, x, y);
               });
    if (conteggi.vuoti > 0)
        l.voce(C::sinistra, "punto vuoto: l'errore sta entro quel limite e non dice l'ordine del metodo",
               [](std::string& svg, double x, double y) {
                   static constexpr StileSerie kGrigioVuoto{kGrigio, Forma::cerchio};
                   segno(svg, "simbolo", kGrigioVuoto, x + kLatoRiquadro / 2, y - kAltezzaRiquadro / 2, true);
               });
    for (const Riferimento& r : kRiferimenti) {
        const std::string ordine = std::to_string(r.ordine);
        char esponente[48];
        std::snprintf(esponente, sizeof esponente, "<tspan dy=\"-7\" font-size=\"%g\">", kCorpoMinimo);
        l.voce(C::sinistra, "pendenza -" + ordine + ": errore come 1/n" + esponente + ordine + "</tspan>",
               riquadroLinea(r.tratteggio));
    }
    if (conteggi.anelli > 0)
        l.voce(C::sinistra, "riga *: il campione in b non &#232; preso", [](std::string& svg, double x, double y) {
            anello(svg, "simbolo", x + kLatoRiquadro / 2, y - kAltezzaRiquadro / 2);
        });
    if (conteggi.nulli > 0) l.voce(C::sinistra, "errori nulli, non disegnati: " + std::to_string(conteggi.nulli));
    l.voce(C::sinistra, "valore esatto = " + testoNumero(esatto));
    return l.scrivi(svg, kLegenda, alto + 48, kLarghezzaPagina - kMargine - kLegenda);
}

// Whether two series' errors are the same, row by row, up to the last bits that the two
// ways of summing them may round apart.
bool stessiErrori(const SerieErrori& a, const SerieErrori& b, int16_t n) {
    for (int16_t r = 0; r < n; ++r) {
        if (a.presenti[r] != b.presenti[r]) return false;
        if (!a.presenti[r]) continue;
        const double scarto = std::fabs(a.errori[r] - b.errori[r]);
        if (!(scarto <= 1e-12 * std::fmax(std::fabs(a.errori[r]), std::fabs(b.errori[r])))) return false;
    }
    return true;
}

// The series of the methods chosen whose errors the rows hold, in the order of -m; a
// method whose errors are those of one before it joins that one's series.
int16_t serieDalleRighe(const Richiesta& richiesta, const RigaTabella* righe, int16_t n,
                        SerieErrori (&serie)[kMostSeries]) {
    int16_t quante = 0;
    for (int16_t k = 0; k < richiesta.scelti; ++k) {
        const int16_t m = richiesta.ordine[k];
        SerieErrori& s = serie[quante];
        s.nome = kMetodi[m].errore;
        s.etichetta = kMetodi[m].serie;
        bool qualcuna = false;
        for (int16_t r = 0; r < n; ++r) {
            const ErroreMetodo& e = righe[r].errori[m];
            const RisultatoMetodo& v = righe[r].risultati[m];
            s.presenti[r] = e.conErrore;
            s.errori[r] = e.errore;
            s.conLimiti[r] = e.conLimite;
            s.limiti[r] = e.limite;
            s.entro[r] = e.entroLimite;
            const int16_t j = indiceDellErrore(kMetodi[m], v);
            s.segnati[r] = j >= 0 && v.segnati[j];
            qualcuna = qualcuna || s.presenti[r];
        }
        if (!qualcuna) continue;
        bool unita = false;
        for (int16_t t = 0; t < quante && !unita; ++t) {
            if (!stessiErrori(serie[t], s, n)) continue;
            serie[t].etichetta += std::string(" e ") + kMetodi[m].serie;
            if (serie[t].etichetta.find(": gli stessi errori") == std::string::npos)
                serie[t].etichetta += ": gli stessi errori";
            unita = true;
        }
        if (!unita) ++quante;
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
        d.ordine[r] = r;
    }
    std::stable_sort(d.ordine, d.ordine + n, [&d](int16_t i, int16_t j) { return d.parti[i] < d.parti[j]; });
    SerieErrori serie[kMostSeries];
    const int16_t quante = serieDalleRighe(richiesta, righe, n, serie);
    Finestra f{};
    Ancora ancora;
    finestra(d, serie, quante, f, ancora);

    std::string corpo;
    char attributi[48];
    std::snprintf(attributi, sizeof attributi, "class=\"titolo\" font-size=\"%g\"", kCorpoTitolo);
    const double titolo =
        testoSvg(corpo, kSinistra, kTitolo,
                 testoTitolo(piano, richiesta.a, richiesta.b, ": l'errore al crescere del numero di parti"),
                 kLarghezzaPagina - kMargine - kSinistra, kCorpoTitolo, attributi);
    f.alto = titolo + kSopraArea;
    f.basso = f.alto + kAltezzaArea;
    aggiungiSvg(corpo,
                "<defs><clipPath id=\"area\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/></clipPath>"
                "</defs>\n",
                kSinistra, f.alto, kDestra - kSinistra, f.basso - f.alto);
    taccheDecadi(corpo, f, d);
    corpo += "<g clip-path=\"url(#area)\">\n";
    Conteggi conteggi;
    Ostacoli ostacoli;
    for (int16_t s = 0; s < quante; ++s) limiteDisegnato(corpo, f, serie[s], kStiliSerie[s], d, conteggi, ostacoli);
    std::vector<LineaRiferimento> linee;
    if (ancora.data)
        for (const Riferimento& r : kRiferimenti) {
            linee.push_back(lineaDi(f, r, ancora));
            riferimento(corpo, linee.back());
            ostacoli.tratti.emplace_back(linee.back().inizio, linee.back().fine);
        }
    for (int16_t s = 0; s < quante; ++s) serieDisegnata(corpo, f, serie[s], kStiliSerie[s], d, conteggi, ostacoli);
    corpo += "</g>\n";
    for (const LineaRiferimento& l : linee) etichettaRiferimento(corpo, f, l, ostacoli);
    const double legenda = legendaSerie(corpo, serie, quante, conteggi, richiesta.esatto, f.alto);

    apriSvg(svg, std::max(f.basso + kNomeAsse, legenda) + kSotto);
    svg += corpo;
    chiudiSvg(svg);
}
