// The sums are kept in extended precision and rounded once, when the value is written.
#include "integration/simpson.h"

void SommeSimpson::valori(double passo, const RisultatoMetodo*, RisultatoMetodo& r) const {
    r.dati = 1;
    if (k < 2) {
        r.valori[0] = 0;
        return;
    }
    // The last sample was summed with the weight of its place: it counts once.
    long double d = dispari, p = pari;
    if ((k - 1) % 2 != 0)
        d -= ultimo;
    else
        p -= ultimo;
    r.valori[0] = passo / 3.0L * (primo + 4 * d + 2 * p + ultimo);
}
