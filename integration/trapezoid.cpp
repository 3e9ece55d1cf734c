// Every sum and product is carried out in the x87 extended format and rounded to a double
// when it is stored or written. The abscissas are accumulated, not computed as a + k*h:
// the rounding of each one, step by step, decides whether a sample near b is taken.
#include "integration/trapezoid.h"

#include <cfloat>
#include <cmath>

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
    enum { kSom, kUltimo };
    alignas(kRigaCache) double somme[kSommePerRiga] = {};
    auto raccogli = [&somme](bool primo, double y) {
        // Weight 1 for the first sample, 2 for every other one.
        if (primo)
            somme[kSom] = extendedSum(somme[kSom], y);
        else if (std::fabs(y) <= DBL_MAX / 2)  // 2y exact as a double
            somme[kSom] = extendedSum(2 * y, somme[kSom]);
        else
            somme[kSom] = static_cast<double>(2.0L * y + somme[kSom]);
        somme[kUltimo] = y;
    };
    if (!campiona(valuta, s, a, b, h, raccogli, campioni)) return false;
    // The last sample was added with weight 2 unless it was the first; it counts once.
    // With a single sample the sum becomes exactly 0.
    som = static_cast<double>(static_cast<long double>(somme[kSom]) - somme[kUltimo]);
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
    waitKey();
}

void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
             double intT) {
    integraFormula(trapezi, funzione, lung, a, b, h, yesorno, intT);
}
