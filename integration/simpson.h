// Composite Simpson's rule, h/3 (f0 + 4 f1 + 2 f2 + ... + 4 f(n-1) + fn).
#pragma once

#include <cstdint>

#include "integration/method_result.h"
#include "integration/sample_loop.h"

// The sums of the samples at the odd and at the even places after the first, in extended
// precision, with the first and the last sample.
struct alignas(kRigaCache) SommeSimpson {
    long double dispari = 0, pari = 0;
    double primo = 0, ultimo = 0;
    int64_t k = 0;
    void operator()(bool inizio, double y) {
        if (inizio)
            primo = y;
        else if (k % 2 != 0)
            dispari += y;
        else
            pari += y;
        ultimo = y;
        ++k;
    }
    // Whatever the last sample's place, it counts once, as in the dialog's trapezoids;
    // a single sample gives 0.
    void valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const;
};
static_assert(sizeof(SommeSimpson) == kRigaCache);
