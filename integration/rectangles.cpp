// Every sum and product is carried out in the x87 extended format and rounded to a double
// when it is stored or written. The abscissas are accumulated, not computed as a + k*h:
// the rounding of each one, step by step, decides whether a sample near b is taken.
#include "integration/rectangles.h"

#include "console/key_hints.h"
#include "console/number_format.h"
#include "integration/dialog_methods.h"
#include "platform/console.h"

long double eccesso(double som, double prim, double passo) { return (static_cast<long double>(som) - prim) * passo; }

long double difetto(double som, double ulti, double passo) { return (static_cast<long double>(som) - ulti) * passo; }

// The mean of the excess and defect sums, carried out in extended precision as a whole.
long double media(double som, double prim, double ulti, double passo) {
    return (eccesso(som, prim, passo) + difetto(som, ulti, passo)) / 2;
}

void SommeRettangoli::valori(double passo, const RisultatoMetodo*, RisultatoMetodo& r) const {
    r.valori[0] = eccesso(som, prim, passo);
    r.valori[1] = difetto(som, ulti, passo);
    r.valori[2] = media(som, prim, ulti, passo);
    r.dati = 3;
}

void rettangoli(Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread) {
    RisultatoMetodo r;
    if (!integraNelDialogo(kRettangoli, valuta, risposte, thread, r)) return;
    writeText("\n\nIntegrale definito per Eccesso =");
    writeDouble(static_cast<double>(r.valori[0]));
    writeText("\n\nIntegrale definito per Difetto =");
    writeDouble(static_cast<double>(r.valori[1]));
    writeText("\n\nIntegrale Medio =");
    writeDouble(static_cast<double>(r.valori[2]));
    scriviConfronto(r.valori[2], risposte);
    waitKey(kTastoPerIlMenu);
}

void rettangoli(const char (&funzione)[kFormulaSize], int16_t lung, const RisposteIntegrazione& risposte,
                int16_t thread) {
    integraFormula(rettangoli, funzione, lung, risposte, thread);
}
