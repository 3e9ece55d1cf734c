// The frozen plain rendering of the evaluation driver, kept for the differential tests and the benchmarks.
#pragma once

#include <cstdint>

#include "evaluator/reports.h"
#include "reference/primitives.h"

namespace reference {

// The reports written at once on the console, as the dialog writes them: a function's on
// standard error, a calculation error's message on the output and a key wait, Esc
// stopping the loop. The plain rendering writes its own this way, and the tests hold the
// program's evaluator to it through the same sink.
class SegnalazioniConsole final : public Segnalazioni {
public:
    void funzione(const char* testo) override;
    void calcolo() override;
};

double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x);

}  // namespace reference
