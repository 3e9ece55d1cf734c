// Each row runs the dialog's sampling loops and result formulas for its number of parts,
// so that every number equals the one the dialog writes for the same answers.
#include "cli/table.h"

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/output.h"
#include "console/number_format.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/trapezoid.h"
#include "platform/console.h"

namespace {

constexpr const char* kIntestazione[kColonneScritte] = {
    "parti", "passo",   "campioni",  "b_campionato", "eccesso",     "difetto",
    "medio", "trapezi", "err_medio", "rapp_medio",   "err_trapezi", "rapp_trapezi",
};

// A cell holds a number written by formatDouble or with 17 significant digits
// ("-1.7976931348623157e+308", 24 characters), and the mark.
constexpr int16_t kCellaSize = 32;
static_assert(kCellaSize >= kNumberTextSize);
// The longest header, twelve columns of the widest cells and their blanks.
constexpr int16_t kLineaSize = kColonneScritte * (kCellaSize + 2) + 2;
constexpr int16_t kNotaSize = 320;

bool scritta(int16_t colonna, int16_t metodo, bool conEsatto, bool csv) {
    switch (colonna) {
    case kColBCampionato: return csv;
    case kColEccesso:
    case kColDifetto:
    case kColMedio: return (metodo & kRettangoli) != 0;
    case kColTrapezi: return (metodo & kTrapezi) != 0;
    case kColErrMedio:
    case kColRappMedio: return conEsatto && (metodo & kRettangoli) != 0;
    case kColErrTrapezi:
    case kColRappTrapezi: return conEsatto && (metodo & kTrapezi) != 0;
    default: return true;
    }
}

// The abscissas of the loops: the last one sampled and the first one past b. Whole blocks
// are only counted, in runs of equal steps, while samples follow them; the last is taken
// one step at a time.
void ultimeAscisse(double a, double b, double h, double& ultima, double& oltre) {
    double ind = a;
    for (double dopo = a; ascisseBlocco(dopo, b, h, kSamplesPerBlock, nullptr) == kSamplesPerBlock && !(dopo > b);)
        ind = dopo;
    ultima = a;
    while (!(ind > b)) {
        ultima = ind;
        ind = prossimaAscissa(ind, h);
    }
    oltre = ind;
}

// How many of a + k*h lie in [a, b], each rounded once, h taken as (b - a) / parti
// before any rounding: the stored h may itself round a + parti*h past b.
double campioniGriglia(double a, double b, double parti) {
    auto punto = [a, b, parti](long double k) {
        return static_cast<double>(a + k * (static_cast<long double>(b) - a) / parti);
    };
    long double k = std::floor(static_cast<long double>(parti));
    while (punto(k + 1) <= b) ++k;
    while (k > 0 && punto(k) > b) --k;
    return static_cast<double>(k + 1);
}

// The distance that rounding can put between an accumulated abscissa and a + k*h: each
// of the m additions rounds by at most an ulp of the largest abscissa, and carries the
// rounding of h itself.
long double derivaMassima(double a, double b, double h, double m) {
    double M = std::fmax(std::fabs(a), std::fabs(b));
    long double ulp = std::ldexp(1.0L, std::ilogb(M) - 52) + std::ldexp(1.0L, std::ilogb(h) - 52);
    return m * ulp;
}

// The last sample is b up to rounding when it lies within that distance of it; the sample
// at b was lost to rounding when the abscissa after the last one passed b by no more.
void campioniInB(double a, double b, double h, Riga& riga) {
    double ultima, oltre;
    ultimeAscisse(a, b, h, ultima, oltre);
    riga[kColGriglia] = campioniGriglia(a, b, riga[kColParti]);
    long double deriva = derivaMassima(a, b, h, riga[kColGriglia]);
    bool preso = std::fabs(static_cast<long double>(b) - ultima) <= deriva;
    bool perso = !preso && static_cast<long double>(oltre) - b <= deriva;
    riga[kColBCampionato] = preso ? 1 : 0;
    riga[kColMancaB] = perso ? 1 : 0;
    riga[kColOltreB] = oltre;
}

void differenza(long double integrale, bool conEsatto, double esatto, int16_t colonna, Riga& riga,
                Presenti& presenti) {
    if (!conEsatto) return;
    riga[colonna] = static_cast<double>(integrale - esatto);
    presenti[colonna] = true;
}

void metodoRettangoli(Valutatore valuta, Segnalazioni& s, double a, double b, double h, bool conEsatto, double esatto,
                      Riga& riga, Presenti& presenti) {
    double som, prim, ulti;
    int64_t campioni;
    sommeRettangoli(valuta, s, a, b, h, som, prim, ulti, campioni);
    riga[kColCampioni] = static_cast<double>(campioni);
    riga[kColEccesso] = static_cast<double>(eccesso(som, prim, h));
    riga[kColDifetto] = static_cast<double>(difetto(som, ulti, h));
    riga[kColMedio] = static_cast<double>(media(som, prim, ulti, h));
    presenti[kColEccesso] = presenti[kColDifetto] = presenti[kColMedio] = true;
    differenza(media(som, prim, ulti, h), conEsatto, esatto, kColErrMedio, riga, presenti);
}

void metodoTrapezi(Valutatore valuta, Segnalazioni& s, double a, double b, double h, bool conEsatto, double esatto,
                   Riga& riga, Presenti& presenti) {
    double som;
    int64_t campioni;
    sommaTrapezi(valuta, s, a, b, h, som, campioni);
    riga[kColCampioni] = static_cast<double>(campioni);
    riga[kColTrapezi] = static_cast<double>(integrale(som, h));
    presenti[kColTrapezi] = true;
    differenza(integrale(som, h), conEsatto, esatto, kColErrTrapezi, riga, presenti);
}

void scriviSegnalazioni(const char* parti, int64_t segnalazioni, const char* prima) {
    if (segnalazioni == 0) return;
    char testo[256];
    std::snprintf(testo, sizeof testo,
                  "newton: %s parti: segnalazioni delle funzioni matematiche: %" PRId64 " (la prima: %s)\n", parti,
                  segnalazioni, prima);
    writeText(testo);
}

void scriviFalliti(const char* parti, double falliti, double campioni) {
    if (falliti == 0) return;
    char testo[256];
    std::snprintf(testo, sizeof testo,
                  "newton: %s parti: campioni con errore di calcolo, contati come 0: %.0f su %.0f\n", parti, falliti,
                  campioni);
    writeText(testo);
}

void testoCella(int16_t colonna, const Riga& riga, bool presente, bool csv, char (&testo)[kCellaSize]) {
    double v = riga[colonna];
    if (!presente) {
        std::snprintf(testo, sizeof testo, "%s", csv ? "" : "-");
    } else if (colonna == kColCampioni) {
        // The mark keeps the digits of every row in line: a blank where there is none.
        const char* segno = csv ? "" : riga[kColMancaB] != 0 ? "*" : " ";
        std::snprintf(testo, sizeof testo, "%.0f%s", v, segno);
    } else if (colonna == kColBCampionato) {
        std::snprintf(testo, sizeof testo, "%.0f", v);
    } else if (csv) {
        std::snprintf(testo, sizeof testo, "%.17g", v);
    } else {
        char numero[kNumberTextSize];
        formatDouble(v, numero);
        std::snprintf(testo, sizeof testo, "%s", numero);
    }
}

void aggiungiCella(char (&linea)[kLineaSize], const char* cella, int16_t larghezza, bool csv, bool prima) {
    size_t n = std::strlen(linea);
    if (!prima) n += static_cast<size_t>(std::snprintf(linea + n, sizeof linea - n, "%s", csv ? "," : "  "));
    if (csv)
        std::snprintf(linea + n, sizeof linea - n, "%s", cella);
    else
        std::snprintf(linea + n, sizeof linea - n, "%*s", larghezza, cella);
}

int16_t larghezza(int16_t colonna, const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n) {
    auto massimo = static_cast<int16_t>(std::strlen(kIntestazione[colonna]));
    for (int16_t r = 0; r < n; ++r) {
        char cella[kCellaSize];
        testoCella(colonna, righe[r], presenti[r][colonna], false, cella);
        auto l = static_cast<int16_t>(std::strlen(cella));
        if (l > massimo) massimo = l;
    }
    return massimo;
}

void scriviRighe(const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n, int16_t metodo,
                 bool conEsatto, bool csv) {
    int16_t larghezze[kColonneScritte] = {};
    if (!csv)
        for (int16_t c = 0; c < kColonneScritte; ++c) larghezze[c] = larghezza(c, righe, presenti, n);
    for (int16_t r = -1; r < n; ++r) {
        char linea[kLineaSize] = "";
        bool prima = true;
        for (int16_t c = 0; c < kColonneScritte; ++c) {
            if (!scritta(c, metodo, conEsatto, csv)) continue;
            char cella[kCellaSize];
            if (r < 0)
                std::snprintf(cella, sizeof cella, "%s", kIntestazione[c]);
            else
                testoCella(c, righe[r], presenti[r][c], csv, cella);
            aggiungiCella(linea, cella, larghezze[c], csv, prima);
            prima = false;
        }
        scriviUscita(linea);
        scriviUscita("\n");
    }
}

void scriviNota(const Riga& riga) {
    char parti[kNumberTextSize];
    formatDouble(riga[kColParti], parti);
    char nota[kNotaSize];
    std::snprintf(nota, sizeof nota,
                  "* %s parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata %.17g ha "
                  "superato b per un errore di arrotondamento; con a + k\xFAh i campioni sarebbero %.0f\n",
                  parti, riga[kColOltreB], riga[kColGriglia]);
    scriviUscita(nota);
}

}  // namespace

double valoreCampione(const Piano& piano, double x, Segnalazioni& s) { return fxPiano(piano, x, s); }

void calcolaRiga(const Piano& piano, double a, double b, double parti, int16_t metodo, bool conEsatto, double esatto,
                 Riga& riga, Presenti& presenti) {
    for (int16_t c = 0; c < kColonne; ++c) {
        riga[c] = 0;
        presenti[c] = c <= kColBCampionato;
    }
    double h = passoIntegrazione(a, b, parti);
    riga[kColParti] = parti;
    riga[kColPasso] = h;
    campioniInB(a, b, h, riga);
    char testoParti[kNumberTextSize];
    formatDouble(parti, testoParti);

    auto valuta = [&piano](double x, Segnalazioni& s) { return valoreCampione(piano, x, s); };
    // Both methods take the same samples: the failures and reports of the last loop tell
    // them once.
    SegnalazioniContate conta;
    for (int16_t m : {kRettangoli, kTrapezi}) {
        if ((metodo & m) == 0) continue;
        conta = SegnalazioniContate{};
        if (m == kRettangoli)
            metodoRettangoli(valuta, conta, a, b, h, conEsatto, esatto, riga, presenti);
        else
            metodoTrapezi(valuta, conta, a, b, h, conEsatto, esatto, riga, presenti);
    }
    eraseProgress();
    riga[kColFalliti] = static_cast<double>(conta.calcoli);
    scriviSegnalazioni(testoParti, conta.funzioni, conta.prima);
    scriviFalliti(testoParti, riga[kColFalliti], riga[kColCampioni]);
}

// The ratio is left out where it has no value: after an error of 0, or beyond the doubles.
void rapporti(Riga (&righe)[kMaxRighe], Presenti (&presenti)[kMaxRighe], int16_t n) {
    for (int16_t r = 1; r < n; ++r) {
        for (int16_t c : {kColErrMedio, kColErrTrapezi}) {
            if (!presenti[r][c] || !presenti[r - 1][c] || righe[r][c] == 0) continue;
            long double rapporto = static_cast<long double>(righe[r - 1][c]) / righe[r][c];
            if (std::fabs(rapporto) > DBL_MAX) continue;
            righe[r][c + 1] = static_cast<double>(rapporto);
            presenti[r][c + 1] = true;
        }
    }
}

void scriviTabella(const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n, int16_t metodo,
                   bool conEsatto) {
    scriviRighe(righe, presenti, n, metodo, conEsatto, false);
    for (int16_t r = 0; r < n; ++r)
        if (righe[r][kColMancaB] != 0) scriviNota(righe[r]);
}

void scriviCsv(const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n, int16_t metodo,
               bool conEsatto) {
    scriviRighe(righe, presenti, n, metodo, conEsatto, true);
}
