// The rows of the command-line mode: for each number of parts the step, the samples and
// the integrals, computed by the dialog's own loops; written as a table or as CSV.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "evaluator/plan.h"
#include "integration/sample_loop.h"

// The methods, as bits: tutti is both.
constexpr int16_t kRettangoli = 1;
constexpr int16_t kTrapezi = 2;
constexpr int16_t kTutti = kRettangoli | kTrapezi;

// The columns, in the order written; those after kRappTrapezi are never written, the notes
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
    kColErrMedio,
    kColRappMedio,
    kColErrTrapezi,
    kColRappTrapezi,
    kColonneScritte,
    kColMancaB = kColonneScritte,  // 1 when an accumulated abscissa passed b by a rounding error
    kColOltreB,                    // that abscissa
    kColGriglia,                   // the samples that a + k*h would take
    kColFalliti,                   // the samples whose evaluation failed
    kColonne
};

// The numbers of parts one command may list.
constexpr int16_t kMaxRighe = 32;

using Riga = double[kColonne];
using Presenti = bool[kColonne];

// The value of f at x, the one place where the mode evaluates; its failures and the
// reports of the mathematical functions go to s (a SegnalazioniContate, which counts them).
double valoreCampione(const Piano& piano, double x, Segnalazioni& s);

// One row: the step for parti parts, the samples, the integrals of metodo and, with
// conEsatto, their differences from esatto. Failing samples, and the reports of the
// mathematical functions, are told in one line each on the console.
void calcolaRiga(const Piano& piano, double a, double b, double parti, int16_t metodo, bool conEsatto, double esatto,
                 Riga& riga, Presenti& presenti);

// The ratio of each error to the one of the row before it, from the second row on.
void rapporti(Riga (&righe)[kMaxRighe], Presenti (&presenti)[kMaxRighe], int16_t n);

// The rows as a table under a header line, numbers in the program's number format,
// followed by a note for each row that missed the sample at b.
void scriviTabella(const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n, int16_t metodo,
                   bool conEsatto);
// The same columns separated by commas, numbers with 17 significant digits.
void scriviCsv(const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n, int16_t metodo,
               bool conEsatto);
