// The methods, one row each: the only place a method is known. The dialog's two choices,
// the command line's options, help and refusals, its table's columns and cells, its CSV,
// its pictures and its convergence series all read these rows; adding a method is one
// row and its rule.
#pragma once

#include <cstdint>

#include "evaluator/plan.h"
#include "integration/method_result.h"
#include "integration/midpoint.h"
#include "integration/nodes.h"
#include "integration/rectangles.h"
#include "integration/romberg.h"
#include "integration/sample_loop.h"
#include "integration/simpson.h"
#include "integration/trapezoid.h"

// What a method needs of the number of parts.
enum class PartiRichieste : int16_t {
    qualsiasi,
    pari,         // the whole parts must be even: Simpson's rule pairs them
    raddoppiate,  // one number, doubled at each level: the rows are the levels of a table
};

// The nodes a method samples unless the user chooses them.
enum class NodiDelMetodo : int16_t {
    delDialogo,  // the dialog's accumulated abscissas, so that its numbers are the dialog's
    esatti,      // the textbook's a + k·h
    puntiMedi,   // always the midpoints of the parts, whatever the user chooses
};

// The nodes the user chose for every method that takes a choice; perMetodo leaves each
// method its own.
enum class SceltaNodi : int16_t { perMetodo, accumulati, esatti };

// The shapes that draw a method over the function in a picture of a row.
enum class Forme : int16_t {
    nessuna,     // it has no area to draw: its rows are not sums over the parts
    rettangoli,  // the rectangles by excess and by defect
    trapezi,
    puntiMedi,  // a rectangle a part, as high as the sample at its middle
    parabole,   // over each pair of parts, the parabola through its three samples
};

// The method's loop over nodi and its rule: r gets the values and the samples. prima is
// the same method's result at the level before, for a method whose rows are the levels
// of a table; nullptr otherwise, and for the first level. False when the user has
// cancelled the loop.
using Regola = bool (*)(const Campionamento& c, const Nodi& nodi, const RisultatoMetodo* prima, RisultatoMetodo& r);

// The rule of a method whose loop adds with Somme: an accumulator as the loop takes one
// (void(bool primo, double y), on a cache line of its own), whose
// valori(h, prima, r) turns its sums into the method's values.
template <class Somme>
bool regolaDi(const Campionamento& c, const Nodi& nodi, const RisultatoMetodo* prima, RisultatoMetodo& r) {
    Somme somme;
    if (!campiona(c, nodi, somme, r.campioni)) return false;
    somme.valori(nodi.intervallo().h, prima, r);
    return true;
}

// The value an error is taken of, where it is not a fixed one: the last a row holds.
constexpr int16_t kUltimoValore = -1;

struct Metodo {
    const char* nome;            // as -m names it
    bool delDialogo;             // one of the dialog's menu choices, which tutti names together
    const char* const* colonne;  // the headers of its values' columns, in the order of its values
    int16_t valori;              // how many values it gives; for the levels of a table, at most
    int16_t valoreErrore;        // the value whose error is shown, or kUltimoValore
    const char* errore;          // the name of that error's columns: err_, rapp_, ordine_ and it
    const char* serie;           // its errors' entry in the legend of the convergence picture
    NodiDelMetodo nodi;
    PartiRichieste parti;
    Forme forme;
    Regola regola;
};

inline constexpr const char* kColonneRettangoli[] = {"destra", "sinistra",
                                                     "medio"};  // the sums by excess and by defect
inline constexpr const char* kColonneTrapezi[] = {"trapezi"};
inline constexpr const char* kColonnePuntoMedio[] = {"puntomedio"};
inline constexpr const char* kColonneSimpson[] = {"simpson"};
inline constexpr const char* kColonneRomberg[kMostLevels] = {
    "R1",  "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",  "R10",
    "R11", "R12", "R13", "R14", "R15", "R16", "R17", "R18", "R19", "R20",
};

// In the order of the command line's columns: the dialog's methods first.
inline constexpr Metodo kMetodi[] = {
    {"rettangoli", true, kColonneRettangoli, 3, 2, "medio", "medio (rettangoli)", NodiDelMetodo::delDialogo,
     PartiRichieste::qualsiasi, Forme::rettangoli, regolaDi<SommeRettangoli>},
    {"trapezi", true, kColonneTrapezi, 1, 0, "trapezi", "trapezi", NodiDelMetodo::delDialogo,
     PartiRichieste::qualsiasi, Forme::trapezi, regolaDi<SommaTrapezi>},
    {"puntomedio", false, kColonnePuntoMedio, 1, 0, "puntomedio", "punto medio", NodiDelMetodo::puntiMedi,
     PartiRichieste::qualsiasi, Forme::puntiMedi, regolaDi<SommaPuntoMedio>},
    {"simpson", false, kColonneSimpson, 1, 0, "simpson", "Simpson", NodiDelMetodo::esatti, PartiRichieste::pari,
     Forme::parabole, regolaDi<SommeSimpson>},
    {"romberg", false, kColonneRomberg, kMostLevels, kUltimoValore, "romberg", "Romberg (diagonale)",
     NodiDelMetodo::esatti, PartiRichieste::raddoppiate, Forme::nessuna, regolaDi<SommeRomberg>},
};
constexpr int16_t kMethodRows = sizeof kMetodi / sizeof kMetodi[0];

constexpr bool righeCoerenti() {
    for (const Metodo& m : kMetodi)
        if (m.valori < 1 || m.valori > kMostValues || m.valoreErrore >= m.valori ||
            (m.valoreErrore == kUltimoValore) != (m.parti == PartiRichieste::raddoppiate))
            return false;
    return true;
}
static_assert(righeCoerenti(), "every row's values fit a result, and its error is of one of them");

// The dialog's menu choices 2 and 3.
inline constexpr const Metodo& kRettangoli = kMetodi[0];
inline constexpr const Metodo& kTrapezi = kMetodi[1];

// The row that -m names nome; nullptr when none does.
const Metodo* metodoDi(const char* nome);
// The row's place in the table.
int16_t rigaDi(const Metodo& metodo);

// How many columns the method's values fill: one a level for the levels of a table.
int16_t colonneDi(const Metodo& metodo, int16_t livelli);

// The value whose error is shown, as r holds it: its place among r's values, -1 where r
// holds none (Simpson's rule over a row that missed its sample at b).
int16_t indiceDellErrore(const Metodo& metodo, const RisultatoMetodo& r);
long double valoreDellErrore(const Metodo& metodo, const RisultatoMetodo& r);

// The kind of nodes the method samples where the user chose scelta, and its nodes for an
// interval of parti parts.
TipoNodi tipoNodiDi(const Metodo& metodo, SceltaNodi scelta);
Nodi nodiDi(const Metodo& metodo, SceltaNodi scelta, const Intervallo& intervallo, double parti);

// The method's loop over nodi with its rule: r gets its values and samples, the counts of
// what the samples said (each passed on to c's sink as it comes) and, where nodi knows
// its number of parts, where the last sample lies. prima as for Regola. False when the
// user has cancelled the loop.
//
// A row whose loop missed its sample at b marks its values, and a table's entries built
// from them; a method that pairs the parts has then no value at all, since the pairs do
// not close.
bool integra(const Metodo& metodo, const Campionamento& c, const Nodi& nodi, const RisultatoMetodo* prima,
             RisultatoMetodo& r);

// What limita's loop takes in place of the function's value at x: how far the fields can
// have moved the sample (fxPianoConMargine), and |y| times an ulp for each of the loop's
// samples, for the rounding of its sums, an ulp of each partial sum at most.
class MargineCampioni {
public:
    MargineCampioni(const Piano& piano, double parti)
        : piano_(piano), arrotondamenti_(static_cast<double>(nodiEsatti(parti) + 1) * 0x1p-52) {}
    double operator()(double x, Segnalazioni& s) const;

private:
    const Piano& piano_;
    double arrotondamenti_;
};

// The bounds of r's values (r as integra left it), from the method's loop over nodi with
// margini's values in place of the function's: for each sample how far its fields can
// have moved it (fxPianoConMargine), and for the rounding of the loop's sums. The rule's
// weights are all positive, so the rule over the samples' bounds bounds each value; the
// extrapolations of a table carry the bounds of both entries they are made of. prima as
// for integra. False when the user has cancelled the loop.
bool limita(const Metodo& metodo, const Campionamento& margini, const Nodi& nodi, const RisultatoMetodo* prima,
            RisultatoMetodo& r);
