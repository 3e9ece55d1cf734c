/*
 * Scales the sum of the midpoint samples by the step.
 */
#include "integration/midpoint.h"

void SommaPuntoMedio::valori(double passo, const RisultatoMetodo*, RisultatoMetodo& r) const {
    r.valori[0] = somma * passo;
    r.dati = 1;
}
