// The program: the command line chooses the mode, the real console and the process run it.
#include "cli/options.h"
#include "cli/run.h"
#include "console/exit_status.h"
#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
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
}
