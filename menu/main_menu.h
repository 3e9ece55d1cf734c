// The main menu loop: the owner of every value that lives across menu choices.
#pragma once

#include "platform/console.h"

// Runs the whole dialog on the given streams, from the first menu to the farewell, and
// returns the exit status. Only this function's caller touches the real terminal.
int runDialog(const ConsoleStreams& streams);
