// The mathematical functions of the formulas, with the domain checks and their reports
// ("log: SING error\n" ...), said to the sink s: the dialog's shows them on standard error
// between the program's texts. Outside its domain each function goes on with a stated value.
#pragma once

#include <cstdint>

#include "evaluator/reports.h"

// The reports, one row each: the text the dialog writes, and what the function could not
// compute, in words, for a summary. pow's domain error has three rows with the same text:
// each row's text is an array of its own, so the row of a report is the one whose text
// it is, not one with the same characters.
struct RigaSegnalazione {
    char testo[sizeof "pow: OVERFLOW error\n"];  // the longest
    const char* cosa;
};
enum class Segnalazione : int16_t {
    logaritmoDiZero,
    logaritmoNegativo,
    zeroAZero,
    zeroANegativo,
    negativoAFrazione,
    potenzaTroppoGrande
};
inline constexpr RigaSegnalazione kSegnalazioni[] = {
    {"log: SING error\n", "il logaritmo di 0"},
    {"log: DOMAIN error\n", "il logaritmo di un numero negativo"},
    {"pow: DOMAIN error\n", "0 elevato a 0"},
    {"pow: DOMAIN error\n", "0 elevato a un esponente negativo"},
    {"pow: DOMAIN error\n", "un numero negativo elevato a un esponente non intero"},
    {"pow: OVERFLOW error\n", "una potenza oltre il pi\x97 grande numero dei double"},
};

// What the report whose text is testo says, in words; nullptr where testo is no row's.
const char* cosaSegnalata(const char* testo);

double logaritmo(double x, Segnalazioni& s);          // natural logarithm
double potenza(double x, double y, Segnalazioni& s);  // x to the power y
double seno(double x, Segnalazioni& s);               // angles in radians
double coseno(double x, Segnalazioni& s);
double tangente(double x, Segnalazioni& s);
// The square root as x to the power 0.5, for x above 0; NaN, with no report, otherwise:
// the evaluator takes it as a calculation error.
double radice(double x, Segnalazioni& s);
