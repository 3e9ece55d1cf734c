#include "entry/entry_loop.h"

#include "console/check_results.h"
#include "console/key_hints.h"
#include "console/validated_read.h"
#include "entry/entry_screen.h"
#include "entry/neighbour_checks.h"
#include "platform/console.h"

namespace {

// Only positions 0 to lung - 1 are the formula: a refused token may still stand after it.
void scriviFormula(const char (&funzione)[kFormulaSize], int16_t lung) {
    for (int16_t i = 0; i < lung && i < kFormulaSize; ++i) writeChar(funzione[i]);
}

// Draws the page and reads a token code until the answer is one of the 24 codes.
int16_t leggiCodice(const char (&funzione)[kFormulaSize], int16_t lung, int16_t ParOpen, int16_t ParClos,
                    char (&Input)[kInputSize]) {
    int16_t codice = 0;
    int16_t controllo;
    do {
        controllo = 0;
        clearScreen();
        menu(ParOpen, ParClos);
        scriviFormula(funzione, lung);
        writeText("\n\nQuale elemento vuoi inserire:");
        if (!rispostaValida(Input, kUltimoCodice, codice)) controllo = 1;
    } while (controllo == 1);
    return codice;
}

}  // namespace

EsitoAggiunta aggiungiElemento(char (&funzione)[kFormulaSize], int16_t& lung, int16_t codice, int16_t& ParOpen,
                               int16_t& ParClos) {
    const int16_t oldI = lung;
    const Esito esci = toGive(funzione, lung, codice, ParOpen, ParClos);
    if (esci.risultato == kFineAccettata) return {Aggiunta::fineAccettata, nullptr};
    // After a refusal by toGive, ctrlIRT answers kAccettato and judges nothing, so that refusal is
    // picked up further down.
    const Esito ok = ctrlIRT(lung, funzione, esci.risultato, ParOpen, ParClos);
    if (ok.risultato == kRifiutato) {
        // Resetting the length is enough: the characters stay in the buffer but no longer count,
        // and ctrlIRT has already lowered any parenthesis count raised for them.
        lung = oldI;
        return {Aggiunta::tolto, ok.avviso};
    }
    if (esci.risultato == kRifiutato) return {Aggiunta::rifiutato, esci.avviso};
    // toGive leaves lung on the token's last character: four characters appended at 3 give 6, and
    // this step makes it the length 7.
    ++lung;
    return {Aggiunta::accettato, nullptr};
}

void mostraAvviso(const Avviso& avviso) {
    writeText(avviso.prima);
    writeText(avviso.testo);
    writeText(avviso.dopo);
    if (avviso.tasto == Tasto::premiEnter) {
        writeText("Premere ENTER");
        waitKey();
    } else if (avviso.tasto == Tasto::attendi) {
        waitKey(kPremiUnTasto);  // the message itself does not ask for the key
    }
}

void inserisciFunzione(char (&funzione)[kFormulaSize], int16_t& lung, int16_t& ParOpen, int16_t& ParClos,
                       int16_t& ins, char (&Input)[kInputSize]) {
    azzVet(funzione);
    lung = 0;
    ParOpen = 0;
    ParClos = 0;
    for (;;) {
        int16_t codice = leggiCodice(funzione, lung, ParOpen, ParClos, Input);
        const EsitoAggiunta esito = aggiungiElemento(funzione, lung, codice, ParOpen, ParClos);
        if (esito.avviso != nullptr) mostraAvviso(*esito.avviso);
        // The neighbour checks' refusals take one key more, after the message's own.
        if (esito.risultato == Aggiunta::tolto) waitKey(kPremiUnTasto);
        if (esito.risultato == Aggiunta::fineAccettata) break;  // the one way out
    }
    ins = 1;
}
