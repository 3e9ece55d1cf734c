// The dialog's sink of the evaluator's reports: each is written at once, the function's on
// standard error and the calculation error's message on the output followed by its key
// wait, on the thread that evaluates. Only the thread that owns the console may use it.
#pragma once

#include "evaluator/reports.h"

class SegnalazioniDialogo final : public Segnalazioni {
public:
    void funzione(const char* testo) override;
    // Esc as the answer to the key wait stops the loop (fermata()).
    void calcolo() override;
};
