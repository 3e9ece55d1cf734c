// Where the command-line mode writes: its results on the output stream, its messages and
// progress on the console, which is standard error there.
#pragma once

#include "platform/console.h"

// Chooses the stream of the results; everything written after is CP437 text, which a
// terminal, or a stream marked textInLocale, gets in the locale's character set.
void apriUscita(const ConsoleStreams& uscita);

// Writes the text to the results; the progress on the console is erased first, so that
// nothing of it stays on a screen that both streams share.
void scriviUscita(const char* testo);

// False once a write to the results has failed.
bool uscitaRiuscita();
