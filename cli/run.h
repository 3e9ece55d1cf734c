// A run of the command-line mode: the function, the interval and a list of numbers of
// parts given as options; the integrals of each number of parts in a table on the output,
// and the pictures asked for. No key is awaited anywhere in this mode.
#pragma once

#include "cli/options.h"
#include "console/exit_status.h"
#include "platform/console.h"

// Runs the mode: the results go to uscita's output, the messages and the progress to the
// console messaggi, which it opens. The exit status (console/exit_status.h).
int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi);
