// The midpoint rule: h times the sum of f at the middle of each whole part.
#pragma once

#include "integration/method_result.h"
#include "integration/sample_loop.h"

// The sum of the samples, kept in extended precision.
struct alignas(kRigaCache) SommaPuntoMedio {
    long double somma = 0;
    void operator()(bool, double y) { somma += y; }
    // h times the sum, rounded once where it is written.
    void valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const;
};
static_assert(sizeof(SommaPuntoMedio) == kRigaCache);
