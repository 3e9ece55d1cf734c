#include "cli/output.h"

#include "platform/terminal.h"

void Uscita::scrivi(const char* testo) const {
    flushConsole();
    if (flussi_.outTerminal || flussi_.textInLocale)
        terminalWrite(flussi_, testo);
    else
        std::fputs(testo, flussi_.out);
}

bool Uscita::riuscita() const { return std::fflush(flussi_.out) == 0 && std::ferror(flussi_.out) == 0; }
