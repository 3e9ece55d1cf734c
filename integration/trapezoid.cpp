// Every sum and product is carried out in the x87 extended format and rounded to a double
// when it is stored or written. The abscissas are accumulated, not computed as a + k*h:
// the rounding of each one, step by step, decides whether a sample near b is taken.
#include "integration/trapezoid.h"

#include <cfloat>
#include <cmath>

#include "console/key_hints.h"
#include "console/number_format.h"
#include "integration/sample_loop.h"
#include "platform/arithmetic.h"
#include "platform/console.h"

namespace {

void scriviRisultati(double som, double passo, int16_t yesorno, double intT) {
    writeText("\n\nIntegrale definito =");
    writeDouble(static_cast<double>(integrale(som, passo)));
    scriviConfronto(integrale(som, passo), yesorno, intT);
}

}  // namespace

// Half the step first, then times the weighted sum, in extended precision.
long double integrale(double som, double passo) { return static_cast<long double>(passo) / 2 * som; }

bool sommaTrapezi(Valutatore valuta, Segnalazioni& s, double a, double b, double h, double& som, int64_t& campioni) {
    SommaTrapezi somme;
    if (!campiona(valuta, s, a, b, h, somme, campioni)) return false;
    som = somme.somma();
    return true;
}

void trapezi(Valutatore valuta, double a, double b, double h, int16_t yesorno, double intT) {
    double som;
    int64_t campioni;
    SegnalazioniDialogo dialogo;
    if (!sommaTrapezi(valuta, dialogo, a, b, h, som, campioni)) {
        annullata();
        return;
    }
    scriviRisultati(som, h, yesorno, intT);
    waitKey(kTastoPerIlMenu);
}

void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
             double intT) {
    integraFormula(trapezi, funzione, lung, a, b, h, yesorno, intT);
}
