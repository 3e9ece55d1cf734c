// The program: the command line, the real console and the process, around the dialog.
#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/command_line.h"
#include "console/formula.h"
#include "integration/sample_loop.h"
#include "menu/main_menu.h"
#include "platform/arithmetic.h"
#include "platform/terminal.h"
#include "platform/threads.h"

namespace {

// Exit statuses beyond the dialog's own 0.
constexpr int kErroreScrittura = 1;  // what was asked for could not be written
constexpr int kRigaNonValida = 2;    // the command line cannot be run

// One option a line; the dialog itself is run with no option at all.
constexpr char kAiuto[] =
    "Usage: newton [OPTION]...\n"
    "Numerical integration of a function of one variable, in Italian, on a text terminal.\n"
    "The function is built token by token from a numbered table and integrated by\n"
    "rectangles or by the trapezoid rule. All answers are typed at the prompts; see newton(1).\n"
    "\n"
    "With -f, one command integrates the formula for every number of parts listed and\n"
    "writes a table of the integrals; no question is asked.\n"
    "\n"
    "Options:\n"
    "  -f, --formula=FORMULA      the function, spelled as in the token table: x^2, sen(x)\n"
    "  -a, --from=A               the lower limit\n"
    "  -b, --to=B                 the upper limit, greater than A\n"
    "  -n, --parts=N[,N...]       the numbers of parts, one row each\n"
    "  -m, --method=METHOD        rettangoli, trapezi or tutti (the default)\n"
    "  -t, --exact=VALUE          the exact value: errors and their ratios\n"
    "      --csv                  comma-separated values with 17 significant digits\n"
    "      --svg=FILE             a picture of the first N (at most 500 parts)\n"
    "      --threads=N            evaluate the samples of an integration on N threads\n"
    "                             (default: every core the program may use; 1: a single loop)\n"
    "  -h, --help                 show this help and exit\n"
    "  -V, --version              show the version and exit\n";

// Options with no short form.
constexpr int kThread = 256;
constexpr int kCsv = 257;
constexpr int kSvg = 258;

constexpr char kOpzioniBrevi[] = ":hVf:a:b:n:m:t:";
constexpr option kOpzioni[] = {
    {"threads", required_argument, nullptr, kThread}, {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},           {"formula", required_argument, nullptr, 'f'},
    {"from", required_argument, nullptr, 'a'},        {"to", required_argument, nullptr, 'b'},
    {"parts", required_argument, nullptr, 'n'},       {"method", required_argument, nullptr, 'm'},
    {"exact", required_argument, nullptr, 't'},       {"csv", no_argument, nullptr, kCsv},
    {"svg", required_argument, nullptr, kSvg},        {nullptr, 0, nullptr, 0},
};

int rifiutaRiga(const char* lamentela, const char* cosa) {
    std::fprintf(stderr, "newton: %s '%s'\nTry 'newton --help' for more information.\n", lamentela, cosa);
    return kRigaNonValida;
}

// What an option that went wrong was, as the user typed it; risposta is what getopt_long
// gave for it, ':' when its argument is missing.
int rifiutaOpzione(char** argv, int risposta) {
    const char* scritta = argv[optind - 1];
    const char* lamentela = risposta == ':' ? "option requires an argument" : "invalid option";
    if (optopt != 0 && std::strncmp(scritta, "--", 2) != 0) {
        char breve[3] = {'-', static_cast<char>(optopt), '\0'};
        return rifiutaRiga(lamentela, breve);
    }
    return rifiutaRiga(risposta == ':' ? lamentela : "unrecognized option", scritta);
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
    std::fprintf(stderr, "newton: write error: %s\n", std::strerror(errore));
    return kErroreScrittura;
}

// Writes an answer to the command line; a failed write is the program's failure.
int rispondi(const char* testo) {
    if (std::fputs(testo, stdout) < 0 || std::fflush(stdout) != 0) return erroreScrittura(errno);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
        case kCsv: calcolo.csv = true; break;
        case kSvg: calcolo.svg = optarg; break;
        case kThread:
            if (!leggiThread(optarg, thread)) return rifiutaRiga("invalid number of threads", optarg);
            break;
        default: return rifiutaOpzione(argv, opzione);
        }
    }
    if (optind < argc) return rifiutaRiga("unexpected argument", argv[optind]);
    impostaThread(thread);
    if (daRiga) return calcolaDaRiga(calcolo, standardConsole(), standardErrorConsole());
    int status = runDialog(standardConsole());
    // A dialog that could not be written (a full disk, a closed output, a reader gone) has
    // failed, however it ended; said once, at the end, where the user looks.
    int errore = consoleFinish();
    return errore != 0 ? erroreScrittura(errore) : status;
}
