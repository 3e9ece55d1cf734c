// What menu choices 2 and 3 share after the integration dialog: the method's loop over
// the dialog's abscissas with the dialog's reports, the comparison with the value the user
// knows, and the notice of an integration the user cancelled.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/integration_dialog.h"
#include "integration/methods.h"

// The method's loop over the accumulated abscissas of the dialog's answers, its reports
// written as they come, on up to `thread` threads. False when the user cancelled it,
// after the notice and its key wait: the main menu comes back.
bool integraNelDialogo(const Metodo& metodo, Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread,
                       RisultatoMetodo& risultato);

// With yesorno 1, writes the theoretical value intT and the difference of the integral
// from it, rounded once as a whole (not the rounded integral minus intT).
void scriviConfronto(long double integrale, const RisposteIntegrazione& risposte);

// A menu choice from the samples on, given the function's values.
using SceltaDelDialogo = void (*)(Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread);

// Runs scelta on the values of the formula funzione (length lung), through its plan
// (evaluator/plan.h).
void integraFormula(SceltaDelDialogo scelta, const char (&funzione)[kFormulaSize], int16_t lung,
                    const RisposteIntegrazione& risposte, int16_t thread);
