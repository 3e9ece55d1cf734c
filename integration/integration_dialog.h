// The integration dialog shared by menu choices 2 and 3.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "console/words.h"
#include "integration/nodes.h"

// The dialog's answers, kept by the main menu loop from one choice to the next: each run
// of the dialog overwrites a, b, h and yesorno, and intT only when it is asked.
struct RisposteIntegrazione {
    Intervallo intervallo;  // a, b and the step h
    int16_t yesorno = 0;    // 1: the user gives the theoretical value; 2: not
    double intT = 0;        // the theoretical value typed by the user
};

// Asks for a, b, the number of parts and the optional theoretical value, sets h, and
// writes the summary. False when no function has been entered yet (after its notice and
// key wait): the method is then not run.
bool dialogoIntegrazione(const char (&funzione)[kFormulaSize], int16_t lung, int16_t ins, char (&Input)[kInputSize],
                         RisposteIntegrazione& risposte);

// The step h of [a, b] in parti parts, as the dialog computes it.
double passoIntegrazione(double a, double b, double parti);

// True when adding h, as the sampling loops add it, would leave some abscissa of [a, b]
// unchanged, so that the loop could never pass b.
bool passoFermo(double a, double b, double h);
