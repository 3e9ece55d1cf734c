#include "reference/evaluation.h"

#include <cstdlib>

#include "platform/console.h"
#include "reference/reduction_step.h"

namespace reference {

void SegnalazioniConsole::funzione(const char* testo) { writeError(testo); }

void SegnalazioniConsole::calcolo() {
    writeText("Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n");
    if (waitKey()) ferma();
}

namespace {

// The value of the field at the start of funz2: the reading ends at the field's NUL, or
// after its nine characters when it has no filler.
double leggiCampo(const char (&funz2)[kWorkSize]) {
    char campo[kFieldSize + 1];
    for (int16_t k = 0; k < kFieldSize; ++k) campo[k] = funz2[k];
    campo[kFieldSize] = '\0';
    return std::strtod(campo, nullptr);
}

}  // namespace

double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x) {
    char funz2[kWorkSize];
    int16_t err = 0, ok = 0, par = 0;
    double ris = 0.0;

    if (lung < 0) lung = 0;
    if (lung > kFormulaSize) lung = kFormulaSize;
    azzVet(funz2);
    copyVet(funzione, funz2, lung);
    do {
        par = newton(err, funz2, lung, x, ok);
        if (err == 1) par = 0;
    } while (par != 0);

    if (err == 1) {
        SegnalazioniConsole console;
        console.calcolo();
        return ris;
    }
    ris = leggiCampo(funz2);
    return ris;
}

}  // namespace reference
