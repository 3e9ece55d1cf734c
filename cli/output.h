// The stream of the command-line mode's results. Its messages and progress go to the
// console, which is standard error there.
#pragma once

#include <cstdint>

#include "platform/console.h"

class Uscita {
public:
    // Everything written is CP437 text, which a terminal, or a stream marked textInLocale,
    // gets in the locale's character set.
    explicit Uscita(const ConsoleStreams& flussi) : flussi_(flussi) {}

    // Writes the text; the progress on the console is erased first, so that nothing of it
    // stays on a screen that both streams share.
    void scrivi(const char* testo) const;
    // Flushes what was written: false once a write has failed.
    bool riuscita() const;

private:
    ConsoleStreams flussi_;
};

// The shortest decimal text that reads back as v ("3.141592653589793", where "%.17g"
// writes "3.1415926535897931"): a value as the user would type it again.
constexpr int16_t kExactTextSize = 32;
void testoEsatto(double v, char (&testo)[kExactTextSize]);
