/*
 * Puts evaluator reports on the console and turns Esc into a stop request.
 */
#include "integration/dialog_reports.h"

#include "platform/console.h"

void SegnalazioniDialogo::funzione(const char* testo) { writeError(testo); }

void SegnalazioniDialogo::calcolo() {
    writeText("Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n");
    // Otherwise the failed sample counts as 0.
    if (waitKey("(Esc annulla l'integrazione)")) ferma();
}
