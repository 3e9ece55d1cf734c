// Romberg's table: at each level the trapezoid value of twice the parts of the level
// before, and its Richardson extrapolations from that level's row.
#pragma once

#include <cstdint>

#include "integration/method_result.h"
#include "integration/trapezoid.h"

// A level's trapezoid sum; its row of the table from the row of the level before.
struct alignas(kRigaCache) SommeRomberg : SommaTrapezi {
    // R1 the trapezoid value, Rj = R(j-1) + (R(j-1) - the level before's R(j-1)) /
    // (4^(j-1) - 1), in extended precision: one more value than prima holds, one with
    // no level before.
    void valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const;
};
static_assert(sizeof(SommeRomberg) == kRigaCache);

// The bounds of a level's entries: R1's from the trapezoids over the samples' bounds, and
// each extrapolation's from both entries it is made of, (4^(j-1) B(j-1) + the level
// before's B(j-1)) / (4^(j-1) - 1), since the two may have moved apart.
void limitiDelLivello(long double primaColonna, const RisultatoMetodo* prima, RisultatoMetodo& r);
