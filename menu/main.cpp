// The program: the command line chooses the mode, the real console and the process run it.
#include <cstdio>
#include <new>

#include "cli/options.h"
#include "cli/run.h"
#include "console/exit_status.h"
#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/terminal.h"

namespace {

// Memory short, at the start or later (what the program asked for was not given): said in
// ASCII, with nothing that needs more memory, and the status of a program that failed.
int memoriaInsufficiente() {
    restoreTerminal();
    std::fflush(stdout);
    std::fputs("newton: memoria insufficiente\n", stderr);
    return kScritturaFallita;
}

}  // namespace

int main(int argc, char** argv) try {
    if (!roomToStart()) return memoriaInsufficiente();
    prepareStandardStreams();
    prepareArithmetic();
    const Comando comando = leggiComando(argc, argv);
    switch (comando.modo) {
    case Comando::Modo::risposto: return comando.stato;
    case Comando::Modo::calcolo:
        return calcolaDaRiga(comando.opzioni, inLocaleText(standardConsole()), inLocaleText(standardErrorConsole()));
    case Comando::Modo::dialogo: break;
    }
    const int status = runDialog(standardConsole(), comando.opzioni.thread);
    // A dialog that could not be written (a full disk, a closed output, a reader gone) has
    // failed, however it ended; said once, at the end, where the user looks.
    const int errore = consoleFinish();
    return errore != 0 ? scritturaFallita(errore) : status;
} catch (const std::bad_alloc&) {
    return memoriaInsufficiente();
}
