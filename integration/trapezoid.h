// The trapezoid rule of menu choice 3.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/formula.h"
#include "integration/integration_dialog.h"
#include "integration/method_result.h"
#include "integration/sample_loop.h"
#include "platform/arithmetic.h"

// The trapezoid rule's weighted sum, taken sample by sample in the order of the abscissas:
// weight 1 for the first sample, 2 for every other one, the last then counted once by
// somma(). Every loop of the rule, on any nodes, adds with it.
struct alignas(kRigaCache) SommaTrapezi {
    double som = 0, ultimo = 0;
    void operator()(bool primo, double y) {
        if (primo)
            som = extendedSum(som, y);
        else if (std::fabs(y) <= DBL_MAX / 2)  // 2y exact as a double
            som = extendedSum(2 * y, som);
        else
            som = static_cast<double>(2.0L * y + som);
        ultimo = y;
    }
    // The last sample was added with weight 2 unless it was the first; it counts once.
    // With a single sample the sum becomes exactly 0.
    double somma() const { return static_cast<double>(static_cast<long double>(som) - ultimo); }
    // The integral, in extended precision.
    void valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const;
};
static_assert(sizeof(SommaTrapezi) == kRigaCache);

// The integral from the weighted sum, in extended precision: half the step first, then
// times the sum.
long double integrale(double som, double passo);

// Menu choice 3 after the dialog: the integral of the formula over the dialog's abscissas
// on up to `thread` threads, the results written, a key awaited.
void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, const RisposteIntegrazione& risposte,
             int16_t thread);
// The same, with the function's values taken from valuta.
void trapezi(Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread);
