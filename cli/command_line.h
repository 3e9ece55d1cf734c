// The command-line mode: the function, the interval and a list of numbers of parts given
// as options; the integrals of each number of parts in a table on the output, and a
// picture on request. No key is awaited anywhere in this mode.
#pragma once

#include "platform/console.h"

// The options as typed, nullptr where one was not given.
struct OpzioniCalcolo {
    const char* formula = nullptr;     // -f
    const char* limiteA = nullptr;     // -a
    const char* limiteB = nullptr;     // -b
    const char* parti = nullptr;       // -n, comma-separated
    const char* metodo = nullptr;      // -m
    const char* esatto = nullptr;      // -t
    const char* svg = nullptr;         // --svg
    bool csv = false;                  // --csv
    const char* formatoCsv = nullptr;  // --csv=it
    const char* nodi = nullptr;        // --nodi
    const char* livelli = nullptr;     // --livelli
};

// Exit statuses of the mode.
constexpr int kCalcoloRiuscito = 0;
constexpr int kScritturaFallita = 1;     // the table or the picture could not be written
constexpr int kCalcoloRifiutato = 2;     // a formula, a number or an option refused
constexpr int kCalcoloInterrotto = 130;  // Esc on the terminal: the rows finished are written, as after Ctrl-C

// Runs the mode: the results go to uscita's output, the messages and the progress to the
// console messaggi, which it opens.
int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi);
