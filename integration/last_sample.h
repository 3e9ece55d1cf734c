// Where the last sample of a loop lies against b. The accumulated abscissas stop where one
// passes b, so rounding decides whether the sample at b is taken; the nodes a + k·h end at
// b itself for a whole number of parts, and no midpoint is b.
#pragma once

#include <cstdint>

#include "integration/nodes.h"

struct UltimoCampione {
    bool bCampionato = false;  // the last sample is b, up to rounding
    bool bMancato = false;     // an accumulated abscissa passed b by a rounding error: no sample at b
    double oltre = 0;          // the first accumulated abscissa past b
    int64_t griglia = 0;       // the samples that a + k·h would take
};

// The last sample of the loop over nodi, which must know its number of parts.
UltimoCampione ultimoCampione(const Nodi& nodi);
