// The command line, in one place: the table of its options, the options as typed, what
// they ask for read with the dialog's rules, the help, and every refusal. Everything the
// dialog would ask for is an option here; a refusal is written at once and ends the
// command with status 2, before any result.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "evaluator/constant_expression.h"
#include "integration/methods.h"
#include "integration/nodes.h"

// The options of the command-line mode as typed, nullptr where one was not given.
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
    int16_t thread = 1;                    // --threads, read already: it serves both modes
};

// What the command line asks for: the dialog, the command-line mode, or nothing more
// once the help, the version or a refusal has been written.
struct Comando {
    enum class Modo : int16_t { dialogo, calcolo, risposto } modo = Modo::dialogo;
    OpzioniCalcolo opzioni;  // its thread count serves the dialog too
    int stato = 0;           // risposto: the exit status
};

// Reads argv (getopt_long: options in any order, long ones abbreviated where not
// ambiguous). The default thread count is every core the process may use.
Comando leggiComando(int argc, char** argv);

// The numbers of parts one command may list.
constexpr int16_t kMaxRows = 32;
static_assert(kMaxRows >= kMostLevels, "the levels of a table are rows of one command");
// The levels of a table when --livelli is not given.
constexpr int16_t kLivelliPredefiniti = 5;

// A run of the command-line mode as its options ask for it.
struct Richiesta {
    char funzione[kFormulaSize];
    int16_t lung = 0;
    double a = 0, b = 0;
    double parti[kMaxRows] = {};              // the rows' numbers of parts, a table's levels spelled out
    int16_t righe = 0;                        // how many
    bool metodi[kMethodRows] = {};            // the methods chosen, by their rows in the methods' table
    int16_t ordine[kMethodRows] = {};         // their rows, in the order -m names them
    int16_t scelti = 0;                       // how many
    bool diagonale = false;                   // a table of levels in a list: its diagonal alone
    SceltaNodi nodi = SceltaNodi::perMetodo;  // --nodi, for the methods that take the user's
    int16_t livelli = kLivelliPredefiniti;    // of a method whose rows are levels
    bool conEsatto = false;
    double esatto = 0;
    bool csv = false;
    bool italiano = false;  // CSV with ';' between the fields and ',' as the decimal mark
    int16_t thread = 1;
    // The line before a table that names the values given as constants and the values
    // they are ("valori: b = pi = 3.141592653589793\n"); empty where all are numbers.
    char valori[3 * (kLongestConstant + 48)] = "";
};

// Reads the options into richiesta with the dialog's rules, refusing what they do not
// accept, and refuses a convergence picture that cannot be drawn: false after the
// refusal, which is written on the console.
bool leggiRichiesta(const OpzioniCalcolo& opzioni, Richiesta& richiesta);

// Whether the picture of a row can be drawn; where not, says so on the console: the table
// is written all the same.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, const Richiesta& richiesta);

// A word of the command line refused: "newton: OPTION 'WORD': PERCHE", the word as typed.
// Always false.
bool rifiutaValore(const char* opzione, const char* parola, const char* perche);
// The start of such a refusal, up to its reason: "newton: OPTION 'WORD': ".
void apriRifiuto(const char* opzione, const char* parola);
// A word of the command line as typed, in the locale's character set, cut short with
// "..." beyond what a refusal echoes whole.
void scriviParola(const char* parola);
