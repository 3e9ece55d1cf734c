// Every prompt is asked again until its answer is accepted; there is no way back to the
// menu from inside the dialog.
#include "integration/integration_dialog.h"

#include <cmath>

#include "console/key_hints.h"
#include "console/number_format.h"
#include "console/validated_read.h"
#include "platform/console.h"

namespace {

void limiteInferiore(char (&Input)[kInputSize], double& a) {
    do {
        writeText("\nInserisci  a-->");
    } while (!valoreValido(Input, a));
}

void limiteSuperiore(char (&Input)[kInputSize], double a, double& b) {
    for (;;) {
        writeText("\n\na =");
        writeDouble(a);
        writeText("\n\nInserisci  b(N.B.  b > a) -->");
        double valore;
        if (!valoreValido(Input, valore)) continue;
        if (valore > a) {
            b = valore;
            return;
        }
        writeText("\nb deve essere maggiore di a");
    }
}

void intestazione(double a, double b) {
    writeText("\n\nIntegrale definito da ");
    writeText("\na =");
    writeDouble(a);
    writeText("\nb =");
    writeDouble(b);
}

// The number of parts is not kept: only the step it gives.
void numeroParti(char (&Input)[kInputSize], double a, double b, double& h) {
    for (;;) {
        writeText("\n\nInserisci il numero di parti in cui vuoi divere l'intervallo:-->");
        double parti;
        if (!valoreValido(Input, parti) || !(parti > 0)) continue;
        double passo = passoIntegrazione(a, b, parti);
        if (!passoFermo(a, b, passo)) {
            h = passo;
            return;
        }
        writeText("\nNumero di parti troppo grande per l'intervallo");
    }
}

void domandaValoreTeorico(char (&Input)[kInputSize], int16_t& yesorno) {
    do {
        writeText("\n\nConosci il valore teorico dell'integrale?\n1. Si   2. No  --->  ");
    } while (!rispostaValida(Input, 2, yesorno));
}

void valoreTeorico(char (&Input)[kInputSize], double& intT) {
    do {
        writeText("\n\nInserisci  il valore teorico dell'integrale-->");
    } while (!valoreValido(Input, intT));
}

void riepilogo(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h) {
    clearScreen();
    writeText("\n\n   L'integrale definito da ");
    writeDouble(a);
    writeText(" a ");
    writeDouble(b);
    writeText(" di\n\n ");
    for (int16_t i = 0; i < lung && i < kFormulaSize; ++i) writeChar(funzione[i]);
    writeText("\n\n  Utilizzando un passo uguale a ");
    writeDouble(h);
}

}  // namespace

// The coarsest spacing of doubles that an abscissa of [a, b] meets on its way up is the
// one at the start of the binade of M = max(|a|, |b|), and that start is an even double.
// A step that moves it moves every abscissa. The sum is rounded twice, to the extended
// format and then to a double, so a step only just above half that spacing can land on
// the midpoint and round back to the abscissa: the step is tried rather than compared.
bool passoFermo(double a, double b, double h) {
    double M = std::fmax(std::fabs(a), std::fabs(b));
    double inizio = std::ldexp(1.0, std::ilogb(M));
    return static_cast<double>(static_cast<long double>(inizio) + h) == inizio;
}

// The difference and the quotient in extended precision, rounded once when stored.
double passoIntegrazione(double a, double b, double parti) {
    return static_cast<double>((static_cast<long double>(b) - a) / parti);
}

bool dialogoIntegrazione(const char (&funzione)[kFormulaSize], int16_t lung, int16_t ins, char (&Input)[kInputSize],
                         double& a, double& b, double& h, int16_t& yesorno, double& intT) {
    if (ins != 1) {
        writeText("\n\n\tDevi prima inserire la funzione!!");
        waitKey(kTastoPerIlMenu);
        return false;
    }
    limiteInferiore(Input, a);
    clearScreen();
    limiteSuperiore(Input, a, b);
    clearScreen();
    intestazione(a, b);
    numeroParti(Input, a, b, h);
    domandaValoreTeorico(Input, yesorno);
    if (yesorno == 1) valoreTeorico(Input, intT);
    riepilogo(funzione, lung, a, b, h);
    return true;
}
