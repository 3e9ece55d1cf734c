// The rows of the command-line mode: for each number of parts the step, the samples and
// the integrals, computed by the dialog's own loops or at the textbook's nodes; each row
// written as a table line or as CSV as soon as it is complete.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "evaluator/plan.h"
#include "integration/sample_loop.h"

// The methods, as bits: tutti is the dialog's two, the others are one at a time.
constexpr int16_t kRettangoli = 1;
constexpr int16_t kTrapezi = 2;
constexpr int16_t kTutti = kRettangoli | kTrapezi;
constexpr int16_t kPuntoMedio = 4;  // the midpoint rule
constexpr int16_t kSimpson = 8;     // composite Simpson's rule
constexpr int16_t kRomberg = 16;    // trapezoids for n, 2n, 4n, ... and their Richardson extrapolations

// Where the samples are taken.
constexpr int16_t kNodiAccumulati = 0;  // the dialog's: a, then each abscissa the one before plus h
constexpr int16_t kNodiEsatti = 1;      // a + k*h, each rounded once; b itself for the last of a whole n

// The levels of a Romberg table, and the default.
constexpr int16_t kMaxLivelli = 20;
constexpr int16_t kLivelliNormali = 5;

// The columns, in the order written; those after kColFalliti are never written, the notes
// under the table use them.
enum Colonna : int16_t {
    kColParti,
    kColPasso,
    kColCampioni,
    kColBCampionato,  // CSV only: 1 when the last sample is b up to rounding
    kColEccesso,
    kColDifetto,
    kColMedio,
    kColTrapezi,
    kColPuntoMedio,
    kColSimpson,
    kColR1,  // R1 ... R20, the Romberg table's columns
    kColErrMedio = kColR1 + kMaxLivelli,
    kColRappMedio,
    kColOrdineMedio,
    kColErrTrapezi,
    kColRappTrapezi,
    kColOrdineTrapezi,
    kColErrPuntoMedio,
    kColRappPuntoMedio,
    kColOrdinePuntoMedio,
    kColErrSimpson,
    kColRappSimpson,
    kColOrdineSimpson,
    kColErrRomberg,  // of the row's last entry, the diagonal
    kColRappRomberg,
    kColOrdineRomberg,
    kColFalliti,  // the samples whose evaluation failed, counted as 0
    kColonneScritte,
    kColMancaB = kColonneScritte,  // 1 when an accumulated abscissa passed b by a rounding error
    kColOltreB,                    // that abscissa
    kColGriglia,                   // the samples that a + k*h would take
    kColEsc,                       // 1 when Esc was pressed after the row's loops
    kColonne
};

// The error columns, each followed by its ratio and its observed order.
constexpr Colonna kColonneErrore[] = {kColErrMedio, kColErrTrapezi, kColErrPuntoMedio, kColErrSimpson,
                                      kColErrRomberg};

// The numbers of parts one command may list.
constexpr int16_t kMaxRows = 32;
static_assert(kMaxRows >= kMaxLivelli);

using Riga = double[kColonne];
using Presenti = bool[kColonne];

// What every row of one command shares.
struct Calcolo {
    double a = 0, b = 0;
    int16_t metodo = kTutti;
    int16_t nodi = kNodiAccumulati;
    int16_t livelli = kLivelliNormali;  // with kRomberg: the rows, one a level
    bool conEsatto = false;
    double esatto = 0;
};

// The Romberg table's row before the current one, in extended precision: livello entries.
struct Romberg {
    long double valori[kMaxLivelli] = {};
    int16_t livello = 0;
};

// The value of f at x, the one place where the mode evaluates; its failures and the
// reports of the mathematical functions go to s (a SegnalazioniContate, which counts them).
double valoreCampione(const Piano& piano, double x, Segnalazioni& s);

// One row: the step for parti parts, the samples, the integrals of the method and, with
// conEsatto, their differences from esatto; with kRomberg the next level of romberg.
// Failing samples, and the reports of the mathematical functions, are told in one line
// each on the console. False when Esc was pressed: the row is not complete.
bool calcolaRiga(const Piano& piano, const Calcolo& calcolo, double parti, Riga& riga, Presenti& presenti,
                 Romberg& romberg);

// The ratio of each error of riga to the one of the row before it, and the observed order
// of convergence from the two numbers of parts.
void rapporti(const Riga& prima, const Presenti& primaPresenti, Riga& riga, Presenti& presenti);

// How the rows are written: the columns and, for a table, their widths, fixed before the
// first row from the numbers of parts and the bounds of the number format.
struct Tabella {
    Calcolo calcolo;
    bool csv = false;
    bool italiano = false;  // CSV with ';' between the fields and ',' as the decimal mark
    int16_t larghezze[kColonneScritte] = {};
};

// Fixes the columns for the n numbers of parts and writes the line of the nodes, when they
// are not the dialog's, and the header.
void apriTabella(const Calcolo& calcolo, const double (&parti)[kMaxRows], int16_t n, bool csv, bool italiano,
                 Tabella& tabella);
// One complete row, at once: an interrupted run keeps it.
void scriviRiga(const Tabella& tabella, const Riga& riga, const Presenti& presenti);
// After the n rows written, in a table: a note for each row that missed the sample at b.
void chiudiTabella(const Tabella& tabella, const Riga (&righe)[kMaxRows], int16_t n);

// The seconds that the samples of parti parts would take, from the time of a few of them.
double secondiStimati(const Piano& piano, const Calcolo& calcolo, double parti);
