// The formula compiled once into a plan, evaluated at every abscissa without rewriting
// its text.
//
// Every number field is nine characters whatever its value, and no field holds a
// parenthesis or a letter: where each field lands, which group each step reduces and
// which function it applies are the same at every abscissa. Only the values change. The
// plan is the list of operations the steps of fx carry out, on the values the fields
// read back as, in the same order and with the same arithmetic; so it gives fx's result
// bits, and makes the same calls of the mathematical functions (and their reports) and
// the same calculation-error report, in the same order.
//
// Where the reading of a field would depend on the text around it (a field side by side
// with another or behind a number, as ")(" allows; a text that a splice would cut), the
// plan holds no operations and fxPiano evaluates the text with fx instead.
#pragma once

#include <cstdint>

#include "evaluator/evaluation.h"
#include "evaluator/primitives.h"
#include "evaluator/reports.h"

// Steps of an evaluation: each step but the last removes one pair of parentheses, and 50
// characters hold at most 25 pairs.
constexpr int16_t kPlanSteps = kFormulaSize / 2 + 1;
// Operations: every character of the formula gives at most one (an operator with its
// operand, a run of digits, an x; parentheses and names none), and every step one more
// to end it and one that reads its field.
constexpr int16_t kPlanOperations = kFormulaSize + 2 * kPlanSteps;
static_assert(kPlanSteps == 26 && kPlanOperations == 102);

// What an operation does, with accum the value of the stretch so far (0 at its start).
// The scan of a step reads the stretch left to right, one operation a number, x, field or
// operator with its operand; the step ends with the function applied and the field
// written. Where a result is checked, it is checked as the step's scan checks it. The
// operator is part of the code, so that the loop of the plan dispatches once an operation.
enum class Codice : uint8_t {
    kX,       // accum = x
    kNumero,  // accum = costante, a number of the formula
    kCampo,   // the field of step campo with nothing in front of it (see plan.cpp)
    // accum = accum <operator> operand, the operators in the order of kOperatori; a
    // result that is not finite fails. The operand: x,
    kPiuX,
    kMenoX,
    kPerX,
    kDivisoX,
    kAllaX,
    // costante,
    kPiuNumero,
    kMenoNumero,
    kPerNumero,
    kDivisoNumero,
    kAllaNumero,
    // the field of step campo.
    kPiuCampo,
    kMenoCampo,
    kPerCampo,
    kDivisoCampo,
    kAllaCampo,
    kFinePasso,     // accum becomes the step's field; a value no field can carry fails;
                    // accum = 0
    kFineFunzione,  // the same, with the function of code funzione applied to accum first
    kRilettura,     // a step whose stretch is the lone field of step campo, with no
                    // function: that field written and read back
};

// The operators in the order of the codes with an operand.
constexpr char kOperatori[] = "+-*/^";

struct Operazione {
    Codice codice;
    int16_t campo = 0;      // the step whose field it reads
    int16_t funzione = 0;   // the code of the function that ends a step, as contrArg gives it
    double costante = 0.0;  // a number of the formula
};
static_assert(sizeof(Operazione) == 16, "an operation stays two words: the plan's loop reads them all");

// The plan of one formula: fixed arrays, read only once compiled, so that any number of
// threads may evaluate it at once.
struct Piano {
    char funzione[kFormulaSize];  // the formula, for fx where the plan does not apply
    int16_t lung;
    bool conFx;          // evaluated by fx on the text, not by the operations
    int16_t operazioni;  // how many
    Operazione operazione[kPlanOperations];
};

// Compiles the formula funzione (length lung) into piano.
void compilaPiano(const char (&funzione)[kFormulaSize], int16_t lung, Piano& piano);

// The value of the formula at x, with no calculation error reported, as fxSilenzioso
// gives it: err is 1 after one (the value is then 0.0). The mathematical functions still
// report to s.
double fxPianoSilenzioso(const Piano& piano, double x, int16_t& err, Segnalazioni& s);

// The value of the formula at x, exactly as fx(funzione, lung, x, s) gives it, with the
// same reports to s in the same order. Inline: the loops call it at every sample.
inline double fxPiano(const Piano& piano, double x, Segnalazioni& s) {
    int16_t err = 0;
    const double y = fxPianoSilenzioso(piano, x, err, s);
    if (err == 1) erroreCalcolo(s);
    return y;
}

// Whether an evaluation of the plan can make a report of a mathematical function: only
// powers and logarithms make them (a square root is a power of a value above 0); a
// formula evaluated on its text may.
bool puoSegnalare(const Piano& piano);

// The same value and failure, and margine: how far the value can lie from the one that
// the plan's operations, in the same order, give carried out exactly with no field (the
// formula as the evaluator reads it, with nothing cut to nine characters). 0 after a
// calculation error, when the sample counts as 0 whatever its exact value; infinite
// where nothing bounds it, and for a formula evaluated on its text.
double fxPianoConMargine(const Piano& piano, double x, int16_t& err, Segnalazioni& s, double& margine);
