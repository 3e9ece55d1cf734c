// Each row runs the dialog's sampling loops and result formulas for its number of parts,
// so that every number equals the one the dialog writes for the same answers.
#include "cli/table.h"

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/methods.h"
#include "cli/output.h"
#include "console/number_format.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/sampling.h"
#include "integration/trapezoid.h"
#include "platform/console.h"

namespace {

constexpr const char* kIntestazione[kColonneScritte] = {
    "parti",
    "passo",
    "campioni",
    "b_campionato",
    "eccesso",
    "difetto",
    "medio",
    "trapezi",
    "puntomedio",
    "simpson",
    "R1",
    "R2",
    "R3",
    "R4",
    "R5",
    "R6",
    "R7",
    "R8",
    "R9",
    "R10",
    "R11",
    "R12",
    "R13",
    "R14",
    "R15",
    "R16",
    "R17",
    "R18",
    "R19",
    "R20",
    "err_medio",
    "rapp_medio",
    "ordine_medio",
    "err_trapezi",
    "rapp_trapezi",
    "ordine_trapezi",
    "err_puntomedio",
    "rapp_puntomedio",
    "ordine_puntomedio",
    "err_simpson",
    "rapp_simpson",
    "ordine_simpson",
    "err_romberg",
    "rapp_romberg",
    "ordine_romberg",
    "falliti",
};

// A cell holds a number written by formatDouble or with 17 significant digits
// ("-1.7976931348623157e+308", 24 characters), and the mark.
constexpr int16_t kCellSize = 32;
static_assert(kCellSize >= kNumberTextSize);
// The longest header, every column of the widest cells and their blanks.
constexpr int16_t kLineSize = kColonneScritte * (kCellSize + 2) + 2;
constexpr int16_t kNoteSize = 320;

// The method whose columns an error column belongs to.
int16_t metodoDellErrore(int16_t colonna) {
    switch (colonna) {
    case kColErrMedio: return kRettangoli;
    case kColErrTrapezi: return kTrapezi;
    case kColErrPuntoMedio: return kPuntoMedio;
    case kColErrSimpson: return kSimpson;
    default: return kRomberg;
    }
}

// The columns of the method's values: R1 ... RK for Romberg's table.
bool colonnaDelMetodo(int16_t colonna, const Calcolo& calcolo) {
    const int16_t m = calcolo.metodo;
    switch (colonna) {
    case kColEccesso:
    case kColDifetto:
    case kColMedio: return (m & kRettangoli) != 0;
    case kColTrapezi: return (m & kTrapezi) != 0;
    case kColPuntoMedio: return m == kPuntoMedio;
    case kColSimpson: return m == kSimpson;
    default: return m == kRomberg && colonna >= kColR1 && colonna < kColR1 + calcolo.livelli;
    }
}

bool scritta(int16_t colonna, const Calcolo& calcolo, bool csv) {
    if (colonna == kColBCampionato) return csv;
    if (colonna < kColEccesso || colonna == kColFalliti) return true;
    if (colonna < kColErrMedio) return colonnaDelMetodo(colonna, calcolo);
    for (int16_t errore : kColonneErrore)
        if (colonna >= errore && colonna < errore + 3) {
            const int16_t m = metodoDellErrore(errore);
            return calcolo.conEsatto &&
                   (m == kRettangoli || m == kTrapezi ? (calcolo.metodo & m) != 0 : calcolo.metodo == m);
        }
    return false;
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

// The last node of a whole number of parts is b itself; the grid is the nodes.
void nodiInB(double parti, Riga& riga) {
    riga[kColBCampionato] = std::floor(parti) == parti ? 1 : 0;
    riga[kColGriglia] = static_cast<double>(nodiEsatti(parti));
}

void valore(long double integrale, const Calcolo& calcolo, int16_t colonna, int16_t errore, Riga& riga,
            Presenti& presenti) {
    riga[colonna] = static_cast<double>(integrale);
    presenti[colonna] = true;
    if (!calcolo.conEsatto) return;
    riga[errore] = static_cast<double>(integrale - calcolo.esatto);
    presenti[errore] = true;
}

// The values of the row for the sums of one method's loop; false when Esc was pressed.
bool metodoRettangoli(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
                      Riga& riga, Presenti& presenti) {
    double som, prim, ulti;
    int64_t campioni;
    bool fatto = c.nodi == kNodiEsatti
                     ? sommeRettangoliEsatte(valuta, segnalazioni, c.a, c.b, h, parti, som, prim, ulti, campioni)
                     : sommeRettangoli(valuta, segnalazioni, c.a, c.b, h, som, prim, ulti, campioni);
    if (!fatto) return false;
    riga[kColCampioni] = static_cast<double>(campioni);
    riga[kColEccesso] = static_cast<double>(eccesso(som, prim, h));
    riga[kColDifetto] = static_cast<double>(difetto(som, ulti, h));
    presenti[kColEccesso] = presenti[kColDifetto] = true;
    valore(media(som, prim, ulti, h), c, kColMedio, kColErrMedio, riga, presenti);
    return true;
}

bool trapezio(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
              long double& valore, Riga& riga) {
    double som;
    int64_t campioni;
    bool fatto = c.nodi == kNodiEsatti ? sommaTrapeziEsatta(valuta, segnalazioni, c.a, c.b, h, parti, som, campioni)
                                       : sommaTrapezi(valuta, segnalazioni, c.a, c.b, h, som, campioni);
    if (!fatto) return false;
    riga[kColCampioni] = static_cast<double>(campioni);
    valore = integrale(som, h);
    return true;
}

bool metodoTrapezi(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
                   Riga& riga, Presenti& presenti) {
    long double t;
    if (!trapezio(valuta, segnalazioni, c, h, parti, t, riga)) return false;
    valore(t, c, kColTrapezi, kColErrTrapezi, riga, presenti);
    return true;
}

bool metodoPuntoMedio(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
                      Riga& riga, Presenti& presenti) {
    long double m;
    int64_t campioni;
    if (!puntoMedio(valuta, segnalazioni, c.a, h, parti, m, campioni)) return false;
    riga[kColCampioni] = static_cast<double>(campioni);
    valore(m, c, kColPuntoMedio, kColErrPuntoMedio, riga, presenti);
    return true;
}

bool metodoSimpson(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
                   Riga& riga, Presenti& presenti) {
    long double s;
    int64_t campioni;
    if (!simpson(valuta, segnalazioni, c.a, c.b, h, parti, c.nodi == kNodiEsatti, s, campioni)) return false;
    riga[kColCampioni] = static_cast<double>(campioni);
    valore(s, c, kColSimpson, kColErrSimpson, riga, presenti);
    return true;
}

// The next level: its trapezoid value and the extrapolations from the level before.
bool metodoRomberg(Valutatore valuta, Segnalazioni& segnalazioni, const Calcolo& c, double h, double parti,
                   Riga& riga, Presenti& presenti, Romberg& romberg) {
    long double t;
    if (!trapezio(valuta, segnalazioni, c, h, parti, t, riga)) return false;
    long double nuova[kMaxLivelli];
    rigaRomberg(t, romberg.valori, romberg.livello, nuova);
    for (int16_t j = 0; j <= romberg.livello; ++j) {
        riga[kColR1 + j] = static_cast<double>(nuova[j]);
        presenti[kColR1 + j] = true;
        romberg.valori[j] = nuova[j];
    }
    if (c.conEsatto) {
        riga[kColErrRomberg] = static_cast<double>(nuova[romberg.livello] - c.esatto);
        presenti[kColErrRomberg] = true;
    }
    ++romberg.livello;
    return true;
}

void scriviSegnalazioni(const char* parti, int64_t segnalazioni, const char* prima) {
    if (segnalazioni == 0) return;
    char testo[256];
    std::snprintf(testo, sizeof testo,
                  "newton: %s parti: segnalazioni delle funzioni matematiche: %" PRId64 " (la prima: %.*s)\n", parti,
                  segnalazioni, static_cast<int>(std::strcspn(prima, "\n")), prima);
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

// An entry above the diagonal of Romberg's table is left blank, as the textbooks leave it.
bool triangolo(int16_t colonna) { return colonna >= kColR1 && colonna < kColR1 + kMaxLivelli; }

void testoCella(int16_t colonna, const Riga& riga, bool presente, const Tabella& tabella, char (&testo)[kCellSize]) {
    const bool csv = tabella.csv;
    double v = riga[colonna];
    if (!presente) {
        std::snprintf(testo, sizeof testo, "%s", csv || triangolo(colonna) ? "" : "-");
    } else if (colonna == kColCampioni) {
        // The mark keeps the digits of every row in line: a blank where there is none.
        const char* segno = csv ? "" : riga[kColMancaB] != 0 ? "*" : " ";
        std::snprintf(testo, sizeof testo, "%.0f%s", v, segno);
    } else if (colonna == kColBCampionato || colonna == kColFalliti) {
        std::snprintf(testo, sizeof testo, "%.0f", v);
    } else if (csv) {
        std::snprintf(testo, sizeof testo, "%.17g", v);
        if (tabella.italiano)
            for (char* c = testo; *c != '\0'; ++c)
                if (*c == '.') *c = ',';
    } else {
        char numero[kNumberTextSize];
        formatDouble(v, numero);
        std::snprintf(testo, sizeof testo, "%s", numero);
    }
}

void aggiungiCella(char (&linea)[kLineSize], const char* cella, int16_t larghezza, const Tabella& tabella,
                   bool prima) {
    size_t n = std::strlen(linea);
    const char* separatore = !tabella.csv ? "  " : tabella.italiano ? ";" : ",";
    if (!prima) n += static_cast<size_t>(std::snprintf(linea + n, sizeof linea - n, "%s", separatore));
    if (tabella.csv)
        std::snprintf(linea + n, sizeof linea - n, "%s", cella);
    else
        std::snprintf(linea + n, sizeof linea - n, "%*s", larghezza, cella);
}

int16_t lunghezza(const char* testo) { return static_cast<int16_t>(std::strlen(testo)); }

int16_t cifre(double v) {
    char testo[kCellSize];
    std::snprintf(testo, sizeof testo, "%.0f", v);
    return lunghezza(testo);
}

int16_t larghezzaNumero(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    return lunghezza(testo);
}

// The widths from the numbers of parts: their own texts, their steps and how many samples
// they can take; every value computed is bounded by the number format.
void fissaLarghezze(const Calcolo& calcolo, const double (&parti)[kMaxRows], int16_t n, Tabella& tabella) {
    static_assert(kLongestFixed >= kLongestScientific);
    for (int16_t c = 0; c < kColonneScritte; ++c) {
        int16_t massimo = lunghezza(kIntestazione[c]);
        for (int16_t r = 0; r < n; ++r) {
            int16_t l = kLongestFixed;
            if (c == kColParti) l = larghezzaNumero(parti[r]);
            if (c == kColPasso) l = larghezzaNumero(passoIntegrazione(calcolo.a, calcolo.b, parti[r]));
            // One sample more than the grid's, at most, and the mark.
            if (c == kColCampioni) l = static_cast<int16_t>(cifre(static_cast<double>(nodiEsatti(parti[r]) + 1)) + 1);
            if (c == kColFalliti) l = cifre(static_cast<double>(nodiEsatti(parti[r]) + 1));
            if (l > massimo) massimo = l;
        }
        tabella.larghezze[c] = massimo;
    }
}

// One line of the table: the header names, or the cells of riga.
void scriviLinea(const Tabella& tabella, const Riga* riga, const Presenti* presenti) {
    char linea[kLineSize] = "";
    bool prima = true;
    for (int16_t c = 0; c < kColonneScritte; ++c) {
        if (!scritta(c, tabella.calcolo, tabella.csv)) continue;
        char cella[kCellSize];
        if (riga == nullptr)
            std::snprintf(cella, sizeof cella, "%s", kIntestazione[c]);
        else
            testoCella(c, *riga, (*presenti)[c], tabella, cella);
        aggiungiCella(linea, cella, tabella.larghezze[c], tabella, prima);
        prima = false;
    }
    // The blanks of the cells left empty at the end of a row of Romberg's table.
    for (size_t l = std::strlen(linea); l > 0 && linea[l - 1] == ' ' && !tabella.csv; --l) linea[l - 1] = '\0';
    scriviUscita(linea);
    scriviUscita("\n");
    uscitaRiuscita();  // flushed: the row is kept whatever ends the run after it
}

void scriviNota(const Riga& riga) {
    char parti[kNumberTextSize];
    formatDouble(riga[kColParti], parti);
    char nota[kNoteSize];
    std::snprintf(nota, sizeof nota,
                  "* %s parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata %.17g ha "
                  "superato b per un errore di arrotondamento; con a + k\xFAh i campioni sarebbero %.0f\n",
                  parti, riga[kColOltreB], riga[kColGriglia]);
    scriviUscita(nota);
}

}  // namespace

double valoreCampione(const Piano& piano, double x, Segnalazioni& s) { return fxPiano(piano, x, s); }

namespace {

// The loops of the method, one at a time; both of tutti take the same samples, and the
// failures and reports of the last loop, counted in conta, tell them once.
bool metodi(Valutatore valuta, const Calcolo& c, double h, double parti, Riga& riga, Presenti& presenti,
            Romberg& romberg, SegnalazioniContate& conta) {
    for (int16_t m : {kRettangoli, kTrapezi, kPuntoMedio, kSimpson, kRomberg}) {
        if ((c.metodo & m) == 0) continue;
        conta = SegnalazioniContate{};
        bool fatto = m == kRettangoli   ? metodoRettangoli(valuta, conta, c, h, parti, riga, presenti)
                     : m == kTrapezi    ? metodoTrapezi(valuta, conta, c, h, parti, riga, presenti)
                     : m == kPuntoMedio ? metodoPuntoMedio(valuta, conta, c, h, parti, riga, presenti)
                     : m == kSimpson    ? metodoSimpson(valuta, conta, c, h, parti, riga, presenti)
                                        : metodoRomberg(valuta, conta, c, h, parti, riga, presenti, romberg);
        if (!fatto) return false;
    }
    return true;
}

}  // namespace

bool calcolaRiga(const Piano& piano, const Calcolo& calcolo, double parti, Riga& riga, Presenti& presenti,
                 Romberg& romberg) {
    for (int16_t c = 0; c < kColonne; ++c) {
        riga[c] = 0;
        presenti[c] = c <= kColBCampionato || c == kColFalliti;
    }
    double h = passoIntegrazione(calcolo.a, calcolo.b, parti);
    riga[kColParti] = parti;
    riga[kColPasso] = h;
    if (calcolo.metodo == kPuntoMedio)
        riga[kColGriglia] = static_cast<double>(nodiEsatti(parti) - 1);  // b is never a midpoint
    else if (calcolo.nodi == kNodiEsatti)
        nodiInB(parti, riga);
    else
        campioniInB(calcolo.a, calcolo.b, h, riga);
    char testoParti[kNumberTextSize];
    formatDouble(parti, testoParti);
    etichettaAvanzamento(parti);
    // An Esc typed since the row before ends the run here; from now on the keys typed are
    // taken unechoed.
    if (escapePressed()) return false;

    auto valuta = [&piano](double x, Segnalazioni& s) { return valoreCampione(piano, x, s); };
    SegnalazioniContate conta;
    bool fatto = metodi(valuta, calcolo, h, parti, riga, presenti, romberg, conta);
    etichettaAvanzamento(0);
    // An Esc typed during a row too short to look for it ends the run after this row.
    riga[kColEsc] = fatto && escapePressed() ? 1 : 0;
    eraseProgress();
    if (!fatto) return false;
    riga[kColFalliti] = static_cast<double>(conta.calcoli);
    scriviSegnalazioni(testoParti, conta.funzioni, conta.prima);
    scriviFalliti(testoParti, riga[kColFalliti], riga[kColCampioni]);
    return true;
}

// The ratio is left out where it has no value: after an error of 0, or beyond the doubles;
// the order where the ratio is not positive or the numbers of parts are the same.
void rapporti(const Riga& prima, const Presenti& primaPresenti, Riga& riga, Presenti& presenti) {
    for (int16_t c : kColonneErrore) {
        if (!presenti[c] || !primaPresenti[c] || riga[c] == 0) continue;
        long double rapporto = static_cast<long double>(prima[c]) / riga[c];
        if (std::fabs(rapporto) > DBL_MAX) continue;
        riga[c + 1] = static_cast<double>(rapporto);
        presenti[c + 1] = true;
        long double passi = static_cast<long double>(riga[kColParti]) / prima[kColParti];
        if (!(rapporto > 0) || passi == 1) continue;
        riga[c + 2] = static_cast<double>(std::log(rapporto) / std::log(passi));
        presenti[c + 2] = true;
    }
}

void apriTabella(const Calcolo& calcolo, const double (&parti)[kMaxRows], int16_t n, bool csv, bool italiano,
                 Tabella& tabella) {
    tabella.calcolo = calcolo;
    tabella.csv = csv;
    tabella.italiano = italiano;
    if (!csv) {
        fissaLarghezze(calcolo, parti, n, tabella);
        if (calcolo.metodo == kPuntoMedio)
            scriviUscita("nodi del punto medio: a + (k + 1/2)\xFAh, k = 0, 1, ..., n - 1\n");
        else if (calcolo.nodi == kNodiEsatti)
            scriviUscita("nodi esatti: a + k\xFAh, k = 0, 1, ..., n\n");
    }
    scriviLinea(tabella, nullptr, nullptr);
}

void scriviRiga(const Tabella& tabella, const Riga& riga, const Presenti& presenti) {
    scriviLinea(tabella, &riga, &presenti);
}

void chiudiTabella(const Tabella& tabella, const Riga (&righe)[kMaxRows], int16_t n) {
    if (tabella.csv) return;
    for (int16_t r = 0; r < n; ++r)
        if (righe[r][kColMancaB] != 0) scriviNota(righe[r]);
}

double secondiStimati(const Piano& piano, const Calcolo& calcolo, double parti) {
    constexpr int16_t kProve = 256;
    const int64_t inizio = adesso();
    SegnalazioniContate conta;  // the rows tell them
    for (int16_t k = 0; k < kProve; ++k)
        valoreCampione(piano, calcolo.a + (k + 0.5) / kProve * (calcolo.b - calcolo.a), conta);
    const double costo = static_cast<double>(adesso() - inizio) / kProve;
    double lavoratori = 1;
    if (calcolo.nodi == kNodiAccumulati && calcolo.metodo != kPuntoMedio)
        lavoratori = std::fmax(1, std::fmin(threadImpostati(), costo / kCostoPerLavoratore));
    const double cicli = calcolo.metodo == kTutti ? 2 : 1;
    return static_cast<double>(nodiEsatti(parti)) * cicli * costo / lavoratori / 1e9;
}
