// Every sum and product is carried out in the x87 extended format and rounded to a double
// when it is stored or written. The abscissas are accumulated, not computed as a + k*h:
// the rounding of each one, step by step, decides whether a sample near b is taken.
#include "integration/rectangles.h"

#include "console/key_hints.h"
#include "console/number_format.h"
#include "integration/sample_loop.h"
#include "platform/arithmetic.h"
#include "platform/console.h"

namespace {

void scriviRisultati(double som, double prim, double ulti, double passo, int16_t yesorno, double intT) {
    writeText("\n\nIntegrale definito per Eccesso =");
    writeDouble(static_cast<double>(eccesso(som, prim, passo)));
    writeText("\n\nIntegrale definito per Difetto =");
    writeDouble(static_cast<double>(difetto(som, ulti, passo)));
    writeText("\n\nIntegrale Medio =");
    writeDouble(static_cast<double>(media(som, prim, ulti, passo)));
    scriviConfronto(media(som, prim, ulti, passo), yesorno, intT);
}

}  // namespace

long double eccesso(double som, double prim, double passo) { return (static_cast<long double>(som) - prim) * passo; }

long double difetto(double som, double ulti, double passo) { return (static_cast<long double>(som) - ulti) * passo; }

// The mean of the excess and defect sums, carried out in extended precision as a whole.
long double media(double som, double prim, double ulti, double passo) {
    return (eccesso(som, prim, passo) + difetto(som, ulti, passo)) / 2;
}

bool sommeRettangoli(Valutatore valuta, Segnalazioni& s, double a, double b, double h, double& som, double& prim,
                     double& ulti, int64_t& campioni) {
    SommeRettangoli somme;
    if (!campiona(valuta, s, a, b, h, somme, campioni)) return false;
    som = somme.som;
    prim = somme.prim;
    ulti = somme.ulti;
    return true;
}

void rettangoli(Valutatore valuta, double a, double b, double h, int16_t yesorno, double intT) {
    double som, prim, ulti;
    int64_t campioni;
    SegnalazioniDialogo dialogo;
    if (!sommeRettangoli(valuta, dialogo, a, b, h, som, prim, ulti, campioni)) {
        annullata();
        return;
    }
    scriviRisultati(som, prim, ulti, h, yesorno, intT);
    waitKey(kTastoPerIlMenu);
}

void rettangoli(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
                double intT) {
    integraFormula(rettangoli, funzione, lung, a, b, h, yesorno, intT);
}
