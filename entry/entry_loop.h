// The function entry loop of menu choice 1, and the appending of one token that it shares
// with the command line.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "console/words.h"
#include "entry/outcome.h"

// What became of one token.
enum class Aggiunta : int16_t {
    accettato,      // appended: the length is past it
    rifiutato,      // refused by toGive before anything was appended
    tolto,          // appended, refused by the neighbour checks and taken back
    fineAccettata,  // the finish token passed the finish checks
};

struct EsitoAggiunta {
    Aggiunta risultato;
    const Avviso* avviso;  // the refusal's message; nullptr when there is none
};

// One turn's work on the formula: toGive, then ctrlIRT, and a token they refuse taken
// back; lung is the formula's length before and after. Writes nothing.
EsitoAggiunta aggiungiElemento(char (&funzione)[kFormulaSize], int16_t& lung, int16_t codice, int16_t& ParOpen,
                               int16_t& ParClos);

// Writes a message of the checks where the cursor stands and waits for the key it asks
// for, as the dialog shows it.
void mostraAvviso(const Avviso& avviso);

// Begins a new formula and builds it one token a turn until the finish token is accepted;
// then sets ins to 1.
void inserisciFunzione(char (&funzione)[kFormulaSize], int16_t& lung, int16_t& ParOpen, int16_t& ParClos,
                       int16_t& ins, char (&Input)[kInputSize]);
