// How far the value of a formula, evaluated through its nine-character fields, can lie
// from the value that the same operations, in the same order, give with no field at all:
// the margin the fields leave, carried along the plan's evaluation one operation at a
// time.
//
// Every field moves its value by up to erroreCampo; an operation carries the margins of
// its operands into its result (a sum adds them, a product weighs each by the other
// operand, a function by its slope over the values the exact operand may take), and adds
// the rounding of the result to a double. Where an exact operand could lie where the
// operation has no value (a quotient by what may be 0, a logarithm of what may be 0,
// the slope of a tangent across a pole), the margin is infinite: nothing bounds it.
#pragma once

#include <cstdint>

#include "evaluator/plan.h"

class MarginiCampi {
public:
    // accum is x or a number of the formula, which no field has touched.
    void esatto() { margine_ = 0; }
    // accum is the field of step k, as the plan reads it.
    void campo(int16_t k) { margine_ = campi_[k]; }
    // accum = a <op> b gave c; campoB is the step whose field b is, or -1 for x or a
    // number.
    void opera(char op, double a, double b, int16_t campoB, double c);
    // The function of code funzione (contrArg's) applied to a gave c.
    void funzione(int16_t funzione, double a, double c);
    // accum becomes the field of step passo, whose value is returned, and the next stretch
    // starts from 0.
    double scriviCampo(int16_t passo, double accum);
    // The lone field of step da, of value campo, read back as the field of step passo.
    void rilettura(int16_t da, int16_t passo, double campo);

    // The margin of the value valore of the last field written or read back. Where the
    // exact operations could fail (a square root of what may not be above 0), the exact
    // value may be the 0 of a failing sample: valore itself is then within the margin.
    double margine(double valore) const;

private:
    double potenza(double a, double b, double ma, double mb, double c);

    double margine_ = 0;        // of accum
    double campi_[kPlanSteps];  // each written before it is read, as the plan's fields
    int16_t ultimo_ = -1;       // the step of the last field
    bool puoFallire_ = false;
};
