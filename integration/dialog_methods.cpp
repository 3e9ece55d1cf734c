/*
 * Compiles the formula once into a plan and hands the chosen menu function an evaluator over it.
 * Sampling goes through integra with the dialog's sink, and a false return from it leads to the
 * notice and key wait. The comparison takes the integral still in extended precision.
 */
#include "integration/dialog_methods.h"

#include "console/number_format.h"
#include "evaluator/plan.h"
#include "integration/dialog_reports.h"
#include "platform/console.h"

namespace {

void annullata() {
    writeText("\n\nIntegrazione annullata: premi un tasto per tornare al men\x97.");
    waitKey();
}

}  // namespace

bool integraNelDialogo(const Metodo& metodo, Valutatore valuta, const RisposteIntegrazione& risposte, int16_t thread,
                       RisultatoMetodo& risultato) {
    SegnalazioniDialogo dialogo;
    // With 0 parts, integra skips ultimoCampione, so no value is marked as missing b.
    const Campionamento c{valuta, dialogo, {.thread = thread}};
    // The dialog keeps the step, not the number of parts.
    if (integra(metodo, c, Nodi(TipoNodi::accumulati, risposte.intervallo, 0), nullptr, risultato)) return true;
    annullata();
    return false;
}

void scriviConfronto(long double integrale, const RisposteIntegrazione& risposte) {
    if (risposte.yesorno != 1) return;
    writeText("\n\nIntegrale inserito dall'utente =");
    writeDouble(risposte.intT);
    writeText("\n\nErrore Riscontrato =");
    writeDouble(static_cast<double>(integrale - risposte.intT));
}

void integraFormula(SceltaDelDialogo scelta, const char (&funzione)[kFormulaSize], int16_t lung,
                    const RisposteIntegrazione& risposte, int16_t thread) {
    Piano piano;
    compilaPiano(funzione, lung, piano);
    // The lambda holds piano by reference, so scelta must finish with valuta before this returns.
    auto valuta = [&piano](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
    scelta(valuta, risposte, thread);
}
