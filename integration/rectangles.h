// The rectangle method of menu choice 2: the excess, defect and mean sums.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/integration_dialog.h"
#include "integration/method_result.h"
#include "integration/sample_loop.h"
#include "platform/arithmetic.h"

// The rectangle method's sums, taken sample by sample in the order of the abscissas: som
// of every sample, prim the first and ulti the last. Every loop of the method, on any
// nodes, adds with it.
struct alignas(kRigaCache) SommeRettangoli {
    double som = 0, prim = 0, ulti = 0;
    void operator()(bool primo, double y) {
        if (primo) prim = y;
        som = extendedSum(som, y);
        ulti = y;
    }
    // The excess, defect and mean sums, in extended precision.
    void valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const;
};
static_assert(sizeof(SommeRettangoli) == kRigaCache);

// The three integrals from the sums, in extended precision; each is rounded to a double
// when it is written.
long double eccesso(double som, double prim, double passo);
long double difetto(double som, double ulti, double passo);
long double media(double som, double prim, double ulti, double passo);

// Menu choice 2 after the dialog: the sums of the formula over the dialog's abscissas on
// up to `thread` threads, the results written, a key awaited.
void rettangoli(const char (&funzione)[kFormulaSize], int16_t lung, const RisposteIntegrazione& risposte,
                int16_t thread);
// The same, with the function's values taken from valuta.
void rettangoli(Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread);
