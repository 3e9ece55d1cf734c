// The program with the plain rendering of the evaluator (reference/), for timing whole
// processes against newton: the same dialog, entry and integration loops, on one thread,
// but every sample evaluated by reference::fx, which prints each number field with
// snprintf and reads it back with strtod. It writes the same bytes as `newton --threads 1`
// for a session of the dialog.
#include "console/formula.h"
#include "console/validated_read.h"
#include "console/words.h"
#include "entry/entry_loop.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/console.h"
#include "platform/terminal.h"
#include "reference/evaluation.h"

namespace {

// The main menu loop of menu/main_menu.cpp, with its texts, and the methods handed the
// plain evaluator.
void dialogo() {
    char funzione[kFormulaSize];
    char Input[kInputSize] = {};
    int16_t lung = 0, ParOpen = 0, ParClos = 0, ins = 0, scelta = 0;
    RisposteIntegrazione risposte;
    azzVet(funzione);
    auto valuta = [&](double x) { return reference::fx(funzione, lung, x); };
    try {
        do {
            clearScreen();
            scriviMenu();
            if (!rispostaValida(Input, 4, scelta)) continue;
            if (scelta == 1) {
                inserisciFunzione(funzione, lung, ParOpen, ParClos, ins, Input);
            } else if (scelta == 2 || scelta == 3) {
                if (!dialogoIntegrazione(funzione, lung, ins, Input, risposte)) continue;
                if (scelta == 2)
                    rettangoli(valuta, risposte, 1);
                else
                    trapezi(valuta, risposte, 1);
            }
        } while (scelta != 4);
    } catch (const EndOfInput&) {}
    congedo();
}

}  // namespace

int main() {
    prepareStandardStreams();
    prepareArithmetic();
    consoleOpen(standardConsole());
    dialogo();
    consoleFinish();
    return 0;
}
