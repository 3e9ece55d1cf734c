/*
 * Sends results to one shared stream set, the standard streams until apriUscita replaces it,
 * flushing the console before each write; uscitaRiuscita flushes before testing for errors.
 */
#include "cli/output.h"

#include "platform/terminal.h"

namespace {

ConsoleStreams risultati{stdin, stdout, stderr, false, false, false};

}  // namespace

void apriUscita(const ConsoleStreams& uscita) { risultati = uscita; }

void scriviUscita(const char* testo) {
    flushConsole();
    if (risultati.outTerminal || risultati.textInLocale)
        terminalWrite(risultati, testo);
    else
        std::fputs(testo, risultati.out);
}

bool uscitaRiuscita() { return std::fflush(risultati.out) == 0 && std::ferror(risultati.out) == 0; }
