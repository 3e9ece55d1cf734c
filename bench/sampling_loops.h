// The sampling loops of the two integrations, over any evaluator with the signature of
// fx, without the dialog and without output: what an integration costs beside its
// evaluations is the accumulation of the abscissa and of the sum.
#pragma once

#include <cstdint>

#include "evaluator/primitives.h"

using Evaluator = double (*)(const char (&)[kFormulaSize], int16_t, double);

// Rectangles: the excess sum, as the method writes it first.
inline double sommaRettangoli(Evaluator f, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b,
                              double h) {
    double som = 0, ind = a, passo = h, y = 0, prim = 0;
    while (!(ind > b)) {
        y = f(funzione, lung, ind);
        if (ind == a) prim = y;
        ind = static_cast<double>(static_cast<long double>(ind) + h);
        som = static_cast<double>(static_cast<long double>(som) + y);
    }
    return static_cast<double>((static_cast<long double>(som) - prim) * passo);
}

// Trapezoid rule: the first and the last sample once, every other one twice.
inline double sommaTrapezi(Evaluator f, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b,
                           double h) {
    double som = 0, ind = a, passo = h, y = 0;
    while (!(ind > b)) {
        y = f(funzione, lung, ind);
        if (ind == a)
            som = static_cast<double>(static_cast<long double>(som) + y);
        else
            som = static_cast<double>(2 * static_cast<long double>(y) + som);
        ind = static_cast<double>(static_cast<long double>(ind) + h);
    }
    som = static_cast<double>(static_cast<long double>(som) - y);
    return static_cast<double>(static_cast<long double>(passo) / 2 * som);
}
