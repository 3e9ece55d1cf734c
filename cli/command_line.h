// The command-line mode: the function, the interval and a list of numbers of parts given
// as options; the integrals of each number of parts in a table on the output, and a
// picture on request. No key is awaited anywhere in this mode.
#pragma once

#include "platform/console.h"

// The options as typed, nullptr where one was not given; their help is kAiuto below.
struct OpzioniCalcolo {
    const char* formula = nullptr;         // -f
    const char* limiteA = nullptr;         // -a
    const char* limiteB = nullptr;         // -b
    const char* parti = nullptr;           // -n, comma-separated
    const char* metodo = nullptr;          // -m
    const char* esatto = nullptr;          // -t
    const char* svg = nullptr;             // --svg
    const char* svgConvergenza = nullptr;  // --svg-convergenza
    bool csv = false;                      // --csv
    const char* formatoCsv = nullptr;      // --csv=it
    const char* nodi = nullptr;            // --nodi
    const char* livelli = nullptr;         // --livelli
};

// Exit statuses of the program, in both modes.
constexpr int kCalcoloRiuscito = 0;
constexpr int kScritturaFallita = 1;     // what was asked for could not be written
constexpr int kCalcoloRifiutato = 2;     // a formula, a number or an option refused
constexpr int kCalcoloInterrotto = 130;  // Esc on the terminal: the rows finished are written, as after Ctrl-C

// The complaint of a failed write, with the system's reason (errorReason), in either mode.
constexpr char kErroreScrittura[] = "newton: errore di scrittura: %s\n";

// The options, one a line, in CP437 like every text of the program; the dialog itself is
// run with no option at all.
constexpr char kAiuto[] =
    "Uso: newton [OPZIONE]...\n"
    "Integrazione numerica di una funzione di una variabile, in italiano, sul terminale.\n"
    "La funzione si compone elemento per elemento da una tabella numerata e si integra\n"
    "con i rettangoli o con i trapezi; ogni risposta si d\x85 alle domande, vedi newton(1).\n"
    "\n"
    "Con -f un solo comando integra la formula per ogni numero di parti dell'elenco e\n"
    "scrive una tabella degli integrali, senza domande. Le operazioni si eseguono da\n"
    "sinistra a destra, senza precedenze: la tabella dice come \x8A stata letta la formula.\n"
    "\n"
    "Opzioni:\n"
    "  -f, --formula=FORMULA      la funzione, scritta come nella tabella: x^2, sen(x)\n"
    "  -a, --from=A               il limite inferiore\n"
    "  -b, --to=B                 il limite superiore, maggiore di A\n"
    "  -n, --parts=N[,N...]       i numeri di parti, una riga ciascuno (al massimo 32)\n"
    "  -m, --method=METODO        rettangoli, trapezi o tutti (il predefinito), oppure\n"
    "                             puntomedio, simpson o romberg\n"
    "      --nodi=NODI            accumulati (come nel dialogo, il predefinito) o esatti (a + k\xFAh)\n"
    "      --livelli=K            i livelli della tabella di romberg, da 1 a 20 (predefinito 5)\n"
    "  -t, --exact=VALORE         il valore esatto: gli errori, i loro rapporti e l'ordine osservato\n"
    "      --csv[=it]             valori separati da virgole, con 17 cifre significative;\n"
    "                             it: ';' tra i campi e ',' per i decimali\n"
    "      --svg=FILE             il disegno del primo N (al massimo 500 parti)\n"
    "      --svg-convergenza=FILE il disegno degli errori al crescere di N (con -t, due N o pi\x97)\n"
    "      --threads=N            calcola i campioni di un'integrazione su N thread\n"
    "                             (predefinito: ogni core disponibile; 1: un solo ciclo)\n"
    "  -h, --help                 mostra questo aiuto ed esce\n"
    "  -V, --version              mostra la versione ed esce\n";

// Runs the mode: the results go to uscita's output, the messages and the progress to the
// console messaggi, which it opens.
int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi);
