/*
 * Runs the menu as a loop: each pass redraws the page, reads a choice and hands it to formula
 * entry or to an integration. The formula and its length live in the loop's caller frame, so what
 * choice 1 leaves there is what choices 2 and 3 receive on later passes.
 */
#include "menu/main_menu.h"

#include <cstdint>

#include "console/formula.h"
#include "console/key_hints.h"
#include "console/validated_read.h"
#include "console/words.h"
#include "entry/entry_loop.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/trapezoid.h"

void scriviMenu() {
    writeText("\t\t METODO DI NEWTON PER L'INTEGRAZIONE NUMERICA\n\n");
    writeText("\t1)Inserimento della funzione.\n");
    writeText("\t2)Risoluzione Tramite metodo di Newton -Rettagoli.\n");
    writeText("\t3)Risoluzione Tramite metodo di Bezout.\n");
    writeText("\t4)Termina Programma.\n");
    writeText("\nQuale opzione vuoi eseguire:");
}

void congedo() {
    writeText("\n\nArrivederci e Grazie");
    waitKey(kTastoPerUscire);
    endTerminalLine();
}

int runDialog(const ConsoleStreams& streams, int16_t thread) {
    // Comes first because the writes below name no stream.
    consoleOpen(streams);

    char funzione[kFormulaSize];
    char Input[kInputSize] = {};
    int16_t lung = 0, ParOpen = 0, ParClos = 0, ins = 0, scelta = 0;
    RisposteIntegrazione risposte;
    azzVet(funzione);

    try {
        do {
            clearScreen();
            scriviMenu();
            // In a do-while, continue jumps to the test at the bottom, so scelta is compared with
            // 4 even after a refused answer.
            if (!rispostaValida(Input, 4, scelta)) continue;
            if (scelta == 1) {
                inserisciFunzione(funzione, lung, ParOpen, ParClos, ins, Input);
            } else if (scelta == 2 || scelta == 3) {
                if (!dialogoIntegrazione(funzione, lung, ins, Input, risposte)) continue;
                if (scelta == 2)
                    rettangoli(funzione, lung, risposte, thread);
                else
                    trapezi(funzione, lung, risposte, thread);
            }
        } while (scelta != 4);
    } catch (const EndOfInput&) {
        // The input has ended: no answer can come any more, so the program ends as its
        // choice 4 does.
    }
    congedo();
    // Always 0, even after failed writes: main asks consoleFinish about those.
    return 0;
}
