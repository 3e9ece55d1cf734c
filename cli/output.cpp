/*
 * Sends result text to its stream, and formats doubles by trying increasing precision.
 */
#include "cli/output.h"

#include <cstdio>
#include <cstdlib>

#include "platform/terminal.h"

void Uscita::scrivi(const char* testo) const {
    flushConsole();
    if (flussi_.outTerminal || flussi_.textInLocale)
        terminalWrite(flussi_, testo);
    else
        std::fputs(testo, flussi_.out);
}

// The stream's sticky error flag also reveals writes that failed before this flush.
bool Uscita::riuscita() const { return std::fflush(flussi_.out) == 0 && std::ferror(flussi_.out) == 0; }

void testoEsatto(double v, char (&testo)[kExactTextSize]) {
    for (int cifre = 15; cifre < 17; ++cifre) {
        std::snprintf(testo, sizeof testo, "%.*g", cifre, v);
        if (std::strtod(testo, nullptr) == v) return;
    }
    // Seventeen digits identify any finite double; NaN, unequal to itself, also ends here.
    std::snprintf(testo, sizeof testo, "%.17g", v);
}
