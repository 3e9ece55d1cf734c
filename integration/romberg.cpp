// The extrapolations are kept in extended precision, from the level before's values as
// they were before any rounding, and each is rounded once, when it is written.
#include "integration/romberg.h"

void SommeRomberg::valori(double passo, const RisultatoMetodo* prima, RisultatoMetodo& r) const {
    const int16_t livello = prima != nullptr ? prima->dati : 0;
    r.valori[0] = integrale(somma(), passo);
    long double quattro = 4;
    for (int16_t j = 1; j <= livello; ++j, quattro *= 4)
        r.valori[j] = r.valori[j - 1] + (r.valori[j - 1] - prima->valori[j - 1]) / (quattro - 1);
    r.dati = static_cast<int16_t>(livello + 1);
}

void limitiDelLivello(long double primaColonna, const RisultatoMetodo* prima, RisultatoMetodo& r) {
    r.limiti[0] = primaColonna;
    long double quattro = 4;
    for (int16_t j = 1; j < r.dati; ++j, quattro *= 4)
        r.limiti[j] = (quattro * r.limiti[j - 1] + prima->limiti[j - 1]) / (quattro - 1);
}
