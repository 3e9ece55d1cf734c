// The program: the command line, the real console and the process, around the dialog.
#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cli/command_line.h"
#include "console/formula.h"
#include "integration/sample_loop.h"
#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/error_reasons.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/terminal.h"
#include "platform/threads.h"

namespace {

// Options with no short form.
constexpr int kThread = 256;
constexpr int kCsv = 257;
constexpr int kSvg = 258;
constexpr int kSvgConvergenza = 259;
constexpr int kNodi = 260;
constexpr int kLivelli = 261;

constexpr char kOpzioniBrevi[] = ":hVf:a:b:n:m:t:";
constexpr option kOpzioni[] = {
    {"threads", required_argument, nullptr, kThread},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"formula", required_argument, nullptr, 'f'},
    {"from", required_argument, nullptr, 'a'},
    {"to", required_argument, nullptr, 'b'},
    {"parts", required_argument, nullptr, 'n'},
    {"method", required_argument, nullptr, 'm'},
    {"exact", required_argument, nullptr, 't'},
    {"csv", optional_argument, nullptr, kCsv},
    {"svg", required_argument, nullptr, kSvg},
    {"svg-convergenza", required_argument, nullptr, kSvgConvergenza},
    {"nodi", required_argument, nullptr, kNodi},
    {"livelli", required_argument, nullptr, kLivelli},
    {nullptr, 0, nullptr, 0},
};

// The complaints of the command line, in the locale's character set wherever they go.
void lamenta(const char* lamentela, const char* cosa, const char* seguito) {
    consoleOpen(inLocaleText(standardErrorConsole()));
    writeText("newton: ");
    writeText(lamentela);
    writeText(" '");
    writeNative(cosa);
    writeText("'");
    writeText(seguito);
    writeText("\nPer l'elenco delle opzioni: newton --help\n");
    consoleFinish();
}

int rifiutaRiga(const char* lamentela, const char* cosa, const char* seguito = "") {
    lamenta(lamentela, cosa, seguito);
    return kCalcoloRifiutato;
}

// A long option that getopt_long refused: unknown, ambiguous, or given a value it does
// not take. The names it might have meant are listed after an ambiguous one.
int rifiutaOpzioneLunga(const char* scritta, int risposta) {
    const char* nome = scritta + 2;
    const char* uguale = std::strchr(nome, '=');
    size_t n = uguale != nullptr ? static_cast<size_t>(uguale - nome) : std::strlen(nome);
    char candidati[200] = "";
    int trovate = 0;
    const option* esatta = nullptr;
    for (const option* o = kOpzioni; o->name != nullptr; ++o) {
        if (std::strncmp(o->name, nome, n) != 0) continue;
        if (std::strlen(o->name) == n) esatta = o;
        size_t usati = std::strlen(candidati);
        std::snprintf(candidati + usati, sizeof candidati - usati, "%s--%s", trovate == 0 ? ": " : ", ", o->name);
        ++trovate;
    }
    if (risposta == ':') return rifiutaRiga("l'opzione vuole un valore", scritta);
    if (esatta != nullptr || trovate == 1)
        return rifiutaRiga(uguale != nullptr ? "l'opzione non vuole un valore" : "l'opzione vuole un valore",
                           scritta);
    if (trovate > 1) return rifiutaRiga("opzione ambigua", scritta, candidati);
    return rifiutaRiga("opzione sconosciuta", scritta);
}

// What an option that went wrong was, as the user typed it; risposta is what getopt_long
// gave for it, ':' when its argument is missing.
int rifiutaOpzione(char** argv, int risposta) {
    const char* scritta = argv[optind - 1];
    if (std::strncmp(scritta, "--", 2) == 0 && scritta[2] != '\0') return rifiutaOpzioneLunga(scritta, risposta);
    char breve[3] = {'-', static_cast<char>(optopt), '\0'};
    return rifiutaRiga(risposta == ':' ? "l'opzione vuole un valore" : "opzione sconosciuta", breve);
}

// A whole number of threads from 1 to kMostCores, in decimal and nothing else.
bool leggiThread(const char* testo, int16_t& thread) {
    if (!isCifra(*testo)) return false;
    // from_chars, linked in: strtol would be msvcrt.dll's on Windows.
    long n = 0;
    const char* fine = testo + std::strlen(testo);
    auto [resto, errore] = std::from_chars(testo, fine, n);
    if (errore != std::errc() || resto != fine || n < 1 || n > kMostCores) return false;
    thread = static_cast<int16_t>(n);
    return true;
}

int erroreScrittura(int errore) {
    std::fprintf(stderr, kErroreScrittura, errorReason(errore));
    return kScritturaFallita;
}

// Memory short, at the start or later (what the program asked for was not given): said in
// ASCII, with nothing that needs more memory, and the status of a program that failed.
int memoriaInsufficiente() {
    restoreTerminal();
    std::fflush(stdout);
    std::fputs("newton: memoria insufficiente\n", stderr);
    return kScritturaFallita;
}

// Writes an answer to the command line; a failed write is the program's failure.
int rispondi(const char* testo) {
    consoleOpen(inLocaleText(standardConsole()));
    writeText(testo);
    int errore = consoleFinish();
    return errore != 0 ? erroreScrittura(errore) : kCalcoloRiuscito;
}

}  // namespace

int main(int argc, char** argv) try {
    if (!roomToStart()) return memoriaInsufficiente();
    prepareStandardStreams();
    prepareArithmetic();
    opterr = 0;  // the complaints are written below, with the program's own name
    int16_t thread = usableCores();
    OpzioniCalcolo calcolo;
    bool daRiga = false;  // any option of the command-line mode
    for (int opzione; (opzione = getopt_long(argc, argv, kOpzioniBrevi, kOpzioni, nullptr)) != -1;) {
        // Help, version and a refusal end the program in the switch; --threads serves both modes.
        if (opzione != kThread) daRiga = true;
        switch (opzione) {
        case 'h': return rispondi(kAiuto);
        case 'V': return rispondi("newton " NEWTON_VERSION "\n");
        case 'f': calcolo.formula = optarg; break;
        case 'a': calcolo.limiteA = optarg; break;
        case 'b': calcolo.limiteB = optarg; break;
        case 'n': calcolo.parti = optarg; break;
        case 'm': calcolo.metodo = optarg; break;
        case 't': calcolo.esatto = optarg; break;
        case kCsv:
            calcolo.csv = true;
            calcolo.formatoCsv = optarg;
            break;
        case kNodi: calcolo.nodi = optarg; break;
        case kLivelli: calcolo.livelli = optarg; break;
        case kSvg: calcolo.svg = optarg; break;
        case kSvgConvergenza: calcolo.svgConvergenza = optarg; break;
        case kThread:
            if (!leggiThread(optarg, thread)) return rifiutaRiga("numero di thread non valido", optarg);
            break;
        default: return rifiutaOpzione(argv, opzione);
        }
    }
    if (optind < argc) return rifiutaRiga("argomento inatteso", argv[optind]);
    impostaThread(thread);
    if (daRiga) return calcolaDaRiga(calcolo, inLocaleText(standardConsole()), inLocaleText(standardErrorConsole()));
    int status = runDialog(standardConsole());
    // A dialog that could not be written (a full disk, a closed output, a reader gone) has
    // failed, however it ended; said once, at the end, where the user looks.
    int errore = consoleFinish();
    return errore != 0 ? erroreScrittura(errore) : status;
} catch (const std::bad_alloc&) {
    return memoriaInsufficiente();
}
