// The picture is SVG written here directly: a white page, the plot area with its frame,
// ticks and numbers, the shapes of the sums clipped to the area, the curve over them, and
// a legend on the right. Numbers are written in the program's number format.
#include "cli/picture.h"

#include <cmath>

#include "console/number_format.h"

namespace {

constexpr int16_t kLarghezza = 920;
constexpr int16_t kAltezza = 560;
// The plot area; the legend takes the right of the page.
constexpr double kSinistra = 80, kDestra = 660, kAlto = 60, kBasso = 500;
constexpr double kLegenda = 685;
// Points of the curve across [a, b].
constexpr int16_t kPuntiCurva = 1200;
// The samples of at most 500 parts: 501, and one more that rounding may let in.
constexpr int16_t kMassimoCampioni = 520;
static_assert(kMassimoCampioni > kMassimoPartiDisegno + 2);
// No coordinate is written beyond this, however far a value lies outside the area.
constexpr double kFuori = 100000;

constexpr const char* kEccesso = "#d62728";
constexpr const char* kDifetto = "#1f77b4";
constexpr const char* kTrapezio = "#2ca02c";

// The window of the plot: the least and greatest x, then y.
using Finestra = long double[4];

double limita(long double v) { return static_cast<double>(std::fmax(-kFuori, std::fmin(kFuori, v))); }

double pixelX(const Finestra& f, long double x) {
    return limita(kSinistra + (x - f[0]) / (f[1] - f[0]) * (kDestra - kSinistra));
}
double pixelY(const Finestra& f, long double y) {
    return limita(kBasso - (y - f[2]) / (f[3] - f[2]) * (kBasso - kAlto));
}

double valore(const Piano& piano, double x, SegnalazioniContate& conta, bool& riuscito) {
    const int64_t falliti = conta.calcoli;
    double y = valoreCampione(piano, x, conta);
    riuscito = conta.calcoli == falliti && std::isfinite(y);
    return y;
}

// The samples of the loops, their abscissas accumulated the same way; failures count as 0.
int16_t campioni(const Piano& piano, double a, double b, double h, double (&xs)[kMassimoCampioni],
                 double (&ys)[kMassimoCampioni]) {
    int16_t m = 0;
    SegnalazioniContate giaDette;  // the row has told them
    for (double ind = a; !(ind > b) && m < kMassimoCampioni; ind = prossimaAscissa(ind, h), ++m) {
        xs[m] = ind;
        ys[m] = valoreCampione(piano, ind, giaDette);
    }
    return m;
}

double ascissaCurva(double a, double b, int16_t k) {
    return static_cast<double>(a + (static_cast<long double>(b) - a) * k / kPuntiCurva);
}

void includi(long double y, Finestra& f) {
    if (y < f[2]) f[2] = y;
    if (y > f[3]) f[3] = y;
}

void finestra(const Piano& piano, double a, double b, const double (&ys)[kMassimoCampioni], int16_t m, Finestra& f) {
    f[0] = a;
    f[1] = b;
    f[2] = 0;
    f[3] = 0;
    for (int16_t k = 0; k < m; ++k) includi(ys[k], f);
    SegnalazioniContate dallaCurva;  // the curve's own drawing tells them
    for (int16_t k = 0; k <= kPuntiCurva; ++k) {
        bool riuscito;
        double y = valore(piano, ascissaCurva(a, b, k), dallaCurva, riuscito);
        if (riuscito) includi(y, f);
    }
    if (f[3] == f[2]) f[3] = f[2] + 1;
    long double margine = (f[3] - f[2]) / 20;
    f[2] -= margine;
    f[3] += margine;
}

// A round step (1, 2 or 5 times a power of ten) giving about six ticks.
long double passoTacche(long double campo) {
    long double grezzo = campo / 6;
    long double dieci = std::pow(10.0L, std::floor(std::log10(grezzo)));
    long double m = grezzo / dieci;
    return (m < 1.5L ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10) * dieci;
}

void numero(std::FILE* file, double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    std::fputs(testo, file);
}

void tacche(std::FILE* file, const Finestra& f, bool orizzontali) {
    long double minimo = f[orizzontali ? 0 : 2], massimo = f[orizzontali ? 1 : 3];
    long double passo = passoTacche(massimo - minimo);
    for (long double k = std::ceil(minimo / passo); k * passo <= massimo; ++k) {
        auto v = static_cast<double>(k * passo);
        if (orizzontali) {
            double x = pixelX(f, v);
            std::fprintf(file, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n", x, kBasso,
                         x, kBasso + 6);
            std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">", x, kBasso + 22);
        } else {
            double y = pixelY(f, v);
            std::fprintf(file, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#444\"/>\n",
                         kSinistra - 6, y, kSinistra, y);
            std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">", kSinistra - 10, y + 4);
        }
        numero(file, v);
        std::fputs("</text>\n", file);
    }
}

void assi(std::FILE* file, const Finestra& f) {
    std::fprintf(file, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" stroke=\"#444\"/>\n",
                 kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    // The lines y = 0 and x = 0 where they cross the area.
    std::fprintf(file, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", kSinistra,
                 pixelY(f, 0), kDestra, pixelY(f, 0));
    if (f[0] < 0 && f[1] > 0)
        std::fprintf(file, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#888\"/>\n", pixelX(f, 0),
                     kAlto, pixelX(f, 0), kBasso);
    tacche(file, f, true);
    tacche(file, f, false);
    std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">x</text>\n", (kSinistra + kDestra) / 2,
                 kBasso + 44);
}

void rettangolo(std::FILE* file, const Finestra& f, double x0, double x1, double y, const char* colore) {
    double alto = pixelY(f, y), zero = pixelY(f, 0);
    double sopra = std::fmin(alto, zero);
    std::fprintf(file,
                 "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"%s\" fill-opacity=\"0.22\" "
                 "stroke=\"%s\" stroke-width=\"1.2\"/>\n",
                 pixelX(f, x0), sopra, pixelX(f, x1) - pixelX(f, x0), std::fabs(alto - zero), colore, colore);
}

// Excess rectangles take the height at the right end of each step, defect rectangles the
// height at its left end; the defect ones are drawn over the excess ones.
void rettangoli(std::FILE* file, const Finestra& f, const double (&xs)[kMassimoCampioni],
                const double (&ys)[kMassimoCampioni], int16_t m) {
    for (int16_t k = 0; k + 1 < m; ++k) rettangolo(file, f, xs[k], xs[k + 1], ys[k + 1], kEccesso);
    for (int16_t k = 0; k + 1 < m; ++k) rettangolo(file, f, xs[k], xs[k + 1], ys[k], kDifetto);
}

// Over the rectangles the trapezoids are only outlined, so that both stay readable.
void trapezi(std::FILE* file, const Finestra& f, const double (&xs)[kMassimoCampioni],
             const double (&ys)[kMassimoCampioni], int16_t m, bool soloContorno) {
    const char* tratto = soloContorno ? "fill-opacity=\"0\" stroke-width=\"1.8\" stroke-dasharray=\"6,3\""
                                      : "fill-opacity=\"0.22\" stroke-width=\"1.2\"";
    for (int16_t k = 0; k + 1 < m; ++k)
        std::fprintf(file,
                     "<polygon points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\" fill=\"%s\" stroke=\"%s\" %s/>\n",
                     pixelX(f, xs[k]), pixelY(f, 0), pixelX(f, xs[k]), pixelY(f, ys[k]), pixelX(f, xs[k + 1]),
                     pixelY(f, ys[k + 1]), pixelX(f, xs[k + 1]), pixelY(f, 0), kTrapezio, kTrapezio, tratto);
}

// One path, broken wherever the evaluation fails.
void curva(std::FILE* file, const Piano& piano, const Finestra& f, SegnalazioniContate& conta) {
    std::fputs("<path fill=\"none\" stroke=\"black\" stroke-width=\"2\" d=\"", file);
    bool tratto = false;
    for (int16_t k = 0; k <= kPuntiCurva; ++k) {
        double x = ascissaCurva(static_cast<double>(f[0]), static_cast<double>(f[1]), k);
        bool riuscito;
        double y = valore(piano, x, conta, riuscito);
        if (!riuscito) {
            tratto = false;
            continue;
        }
        std::fprintf(file, "%s%.2f,%.2f ", tratto ? "L" : "M", pixelX(f, x), pixelY(f, y));
        tratto = true;
    }
    std::fputs("\"/>\n", file);
}

void punti(std::FILE* file, const Finestra& f, const double (&xs)[kMassimoCampioni],
           const double (&ys)[kMassimoCampioni], int16_t m) {
    for (int16_t k = 0; k < m; ++k)
        std::fprintf(file, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.5\" fill=\"black\"/>\n", pixelX(f, xs[k]),
                     pixelY(f, ys[k]));
}

void voce(std::FILE* file, int16_t& riga, const char* colore, const char* nome, double v) {
    double y = kAlto + 20 + 24 * riga++;
    if (colore != nullptr)
        std::fprintf(file,
                     "<rect x=\"%.2f\" y=\"%.2f\" width=\"16\" height=\"12\" fill=\"%s\" fill-opacity=\"0.22\" "
                     "stroke=\"%s\"/>\n",
                     kLegenda, y - 10, colore, colore);
    std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\">%s", kLegenda + 24, y, nome);
    numero(file, v);
    std::fputs("</text>\n", file);
}

void legenda(std::FILE* file, int16_t metodo, const Riga& riga) {
    const char* nome = metodo == kTutti ? "rettangoli e trapezi" : metodo == kRettangoli ? "rettangoli" : "trapezi";
    std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\" font-weight=\"bold\">Metodo: %s</text>\n", kLegenda, kAlto, nome);
    int16_t n = 1;
    if ((metodo & kRettangoli) != 0) {
        voce(file, n, kEccesso, "Eccesso = ", riga[kColEccesso]);
        voce(file, n, kDifetto, "Difetto = ", riga[kColDifetto]);
        voce(file, n, nullptr, "Medio = ", riga[kColMedio]);
    }
    if ((metodo & kTrapezi) != 0) voce(file, n, kTrapezio, "Trapezi = ", riga[kColTrapezi]);
    voce(file, n, nullptr, "campioni: ", riga[kColCampioni]);
    if (riga[kColMancaB] != 0)
        std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\">(il campione in b non &#232; preso)</text>\n", kLegenda,
                     kAlto + 20 + 24 * n);
}

void titolo(std::FILE* file, const Piano& piano, double a, double b, const Riga& riga) {
    std::fprintf(file, "<text x=\"%.2f\" y=\"32\" font-size=\"17\">f(x) = ", kSinistra);
    for (int16_t i = 0; i < piano.lung && i < kFormulaSize; ++i) std::fputc(piano.funzione[i], file);
    std::fputs(" su [", file);
    numero(file, a);
    std::fputs(", ", file);
    numero(file, b);
    std::fputs("], ", file);
    numero(file, riga[kColParti]);
    std::fputs(" parti, passo ", file);
    numero(file, riga[kColPasso]);
    std::fputs("</text>\n", file);
}

}  // namespace

void disegna(std::FILE* file, const Piano& piano, double a, double b, int16_t metodo, const Riga& riga,
             SegnalazioniContate& segnalazioniCurva) {
    double xs[kMassimoCampioni], ys[kMassimoCampioni];
    int16_t m = campioni(piano, a, b, riga[kColPasso], xs, ys);
    Finestra f;
    finestra(piano, a, b, ys, m, f);

    std::fprintf(file,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                 "font-family=\"sans-serif\" font-size=\"13\">\n",
                 kLarghezza, kAltezza, kLarghezza, kAltezza);
    std::fprintf(file, "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", kLarghezza, kAltezza);
    titolo(file, piano, a, b, riga);
    std::fprintf(file,
                 "<defs><clipPath id=\"area\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>"
                 "</clipPath></defs>\n<g clip-path=\"url(#area)\">\n",
                 kSinistra, kAlto, kDestra - kSinistra, kBasso - kAlto);
    if ((metodo & kRettangoli) != 0) rettangoli(file, f, xs, ys, m);
    if ((metodo & kTrapezi) != 0) trapezi(file, f, xs, ys, m, metodo == kTutti);
    curva(file, piano, f, segnalazioniCurva);
    punti(file, f, xs, ys, m);
    std::fputs("</g>\n", file);
    assi(file, f);
    legenda(file, metodo, riga);
    std::fputs("</svg>\n", file);
}
