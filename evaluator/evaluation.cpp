/*
 * Computes the formula by reducing a working copy: newtonLVL is called until it gives 0 or sets
 * err, and the value is then read from the buffer. fx adds the report of a calculation error to
 * fxSilenzioso.
 */
#include "evaluator/evaluation.h"

#include "evaluator/number_fields.h"
#include "evaluator/reduction_step.h"

void erroreCalcolo(Segnalazioni& s) { s.calcolo(); }

double fxSilenzioso(const char (&funzione)[kFormulaSize], int16_t lung, double x, int16_t& err, Segnalazioni& s) {
    char funz2[kWorkSize];
    int16_t ok = 0, par = 0, LVL = 0;
    err = 0;

    if (lung < 0) lung = 0;
    if (lung > kFormulaSize) lung = kFormulaSize;
    azzVet(funz2);
    copyVet(funzione, funz2, lung);
    LVL = detLVL(funz2, lung);
    do {
        par = newtonLVL(err, funz2, lung, x, ok, LVL, s);
        // An error ends the loop whatever newtonLVL returned.
        if (err == 1) par = 0;
    } while (par != 0);

    if (err == 1) return 0.0;
    return leggiCampo(funz2);
}

double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x, Segnalazioni& s) {
    int16_t err = 0;
    double ris = fxSilenzioso(funzione, lung, x, err, s);
    if (err == 1) erroreCalcolo(s);
    return ris;
}
