// The main menu loop: the owner of every value that lives across menu choices.
#pragma once

#include <cstdint>

#include "platform/console.h"

// Runs the whole dialog on the given streams, from the first menu to the farewell, its
// integrations on up to `thread` threads, and returns the exit status. Only this
// function's caller touches the real terminal.
int runDialog(const ConsoleStreams& streams, int16_t thread = 1);

// The main menu's page, up to its prompt.
void scriviMenu();
// The farewell: its text, the key wait and the terminal's line end.
void congedo();
