// Every sum and product is carried out in the x87 extended format and rounded to a double
// when it is stored or written. The abscissas are accumulated, not computed as a + k*h:
// the rounding of each one, step by step, decides whether a sample near b is taken.
#include "integration/trapezoid.h"

#include "console/key_hints.h"
#include "console/number_format.h"
#include "integration/dialog_methods.h"
#include "platform/console.h"

long double integrale(double som, double passo) { return static_cast<long double>(passo) / 2 * som; }

void SommaTrapezi::valori(double passo, const RisultatoMetodo*, RisultatoMetodo& r) const {
    r.valori[0] = integrale(somma(), passo);
    r.dati = 1;
}

void trapezi(Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread) {
    RisultatoMetodo r;
    if (!integraNelDialogo(kTrapezi, valuta, risposte, thread, r)) return;
    writeText("\n\nIntegrale definito =");
    writeDouble(static_cast<double>(r.valori[0]));
    scriviConfronto(r.valori[0], risposte);
    waitKey(kTastoPerIlMenu);
}

void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, const RisposteIntegrazione& risposte,
             int16_t thread) {
    integraFormula(trapezi, funzione, lung, risposte, thread);
}
