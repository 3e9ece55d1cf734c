// The words of the command line are read with the dialog's rules (ctrl, the limits, the
// step that must move the abscissa), and a refusal names the option and echoes the word
// as typed, in the locale's character set.
#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/formula_text.h"
#include "cli/output.h"
#include "cli/picture.h"
#include "cli/shapes.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "console/validated_read.h"
#include "console/words.h"
#include "evaluator/constant_expression.h"
#include "integration/integration_dialog.h"
#include "platform/console.h"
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
// The names that --help shows, then the English ones that scripts written before them
// use. A prefix shared by two names of one option is no ambiguity (getopt_long compares
// what the names mean): --p is --parti, as it was --parts.
constexpr option kOpzioni[] = {
    {"threads", required_argument, nullptr, kThread},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"formula", required_argument, nullptr, 'f'},
    {"da", required_argument, nullptr, 'a'},
    {"fino-a", required_argument, nullptr, 'b'},
    {"parti", required_argument, nullptr, 'n'},
    {"metodo", required_argument, nullptr, 'm'},
    {"esatto", required_argument, nullptr, 't'},
    {"csv", optional_argument, nullptr, kCsv},
    {"svg", required_argument, nullptr, kSvg},
    {"svg-convergenza", required_argument, nullptr, kSvgConvergenza},
    {"nodi", required_argument, nullptr, kNodi},
    {"livelli", required_argument, nullptr, kLivelli},
    {"from", required_argument, nullptr, 'a'},
    {"to", required_argument, nullptr, 'b'},
    {"parts", required_argument, nullptr, 'n'},
    {"method", required_argument, nullptr, 'm'},
    {"exact", required_argument, nullptr, 't'},
    {nullptr, 0, nullptr, 0},
};

// The word that names the dialog's methods together.
constexpr char kTutti[] = "tutti";

// The options' help before the line of the methods, and after it.
constexpr char kAiutoPrima[] =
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
    "  -a, --da=A                 il limite inferiore: un numero o una costante con pi, e,\n"
    "                             + - * / ^ e le funzioni, nelle precedenze usuali: pi/2\n"
    "  -b, --fino-a=B             il limite superiore, maggiore di A, allo stesso modo\n"
    "  -n, --parti=N[,N...]       i numeri di parti, una riga ciascuno (al massimo 32);\n"
    "                             con parti frazionarie solo per i metodi del dialogo\n"
    "  -m, --metodo=METODO[,...]  ";
constexpr char kAiutoDopo[] =
    "                             un elenco li affianca nell'ordine dato, romberg con la\n"
    "                             sua diagonale; da solo romberg scrive tutta la tabella\n"
    "      --nodi=NODI            accumulati (quelli del dialogo) o esatti (a + k\xFAh) per\n"
    "                             ogni metodo; senza, i metodi del dialogo prendono i suoi,\n"
    "                             simpson e romberg a + k\xFAh, puntomedio sempre i punti medi\n"
    "      --livelli=K            i livelli della tabella di romberg, da 1 a 20 (predefinito 5)\n"
    "  -t, --esatto=VALORE        il valore esatto, un numero o una costante (2*ln(2)-1):\n"
    "                             gli errori, i loro rapporti e l'ordine osservato, n.s.\n"
    "                             dove l'errore sta entro il limite dei campi di nove\n"
    "                             caratteri, che il CSV scrive in una colonna\n"
    "      --csv[=it]             valori separati da virgole, con 17 cifre significative;\n"
    "                             it: ';' tra i campi e ',' per i decimali\n"
    "      --svg=FILE             il disegno di ogni N (fino a 6, di al massimo 500 parti),\n"
    "                             un riquadro per metodo e per N, sugli stessi assi:\n";
// After the lines of the methods' pictures.
constexpr char kAiutoFine[] =
    "      --svg-convergenza=FILE il disegno degli errori al crescere di N (con -t, due N o pi\x97):\n"
    "                             una serie per metodo, vuoti i punti entro il limite dei campi\n"
    "      --threads=N            calcola i campioni di un'integrazione su N thread\n"
    "                             (predefinito: ogni core disponibile; 1: un solo ciclo)\n"
    "  -h, --help                 mostra questo aiuto ed esce\n"
    "  -V, --version              mostra la versione ed esce\n"
    "\n"
    "I nomi inglesi --from, --to, --parts, --method e --exact valgono come --da, --fino-a,\n"
    "--parti, --metodo e --esatto; un nome lungo si abbrevia dove non \x8A ambiguo: --par.\n";
// Where the help's second column begins.
constexpr char kRientro[] = "                             ";
static_assert(sizeof kRientro - 1 == sizeof "  -m, --metodo=METODO[,...]  " - 1);
// A line of the help: the indent, a method's name and what its picture shows.
constexpr int kRigaAiuto = 128;

// The words joined as a sentence lists them: ", " between them, " o " before the last.
void scriviElenco(const char* const* parole, int16_t n) {
    for (int16_t k = 0; k < n; ++k) {
        if (k > 0) writeText(k + 1 == n ? " o " : ", ");
        writeText(parole[k]);
    }
}

// The names of the methods as -m takes them: the dialog's, tutti for both, or the others;
// how many. Room for every row's name and tutti.
using Nomi = const char * [kMethodRows + 1];
int16_t nomi(bool dialogo, bool conTutti, Nomi& parole, int16_t n = 0) {
    for (const Metodo& m : kMetodi)
        if (m.delDialogo == dialogo) parole[n++] = m.nome;
    if (conTutti) parole[n++] = kTutti;
    return n;
}

void scriviAiuto() {
    writeText(kAiutoPrima);
    Nomi parole;
    scriviElenco(parole, nomi(true, true, parole));
    writeText(" (il predefinito), oppure\n");
    writeText(kRientro);
    scriviElenco(parole, nomi(false, false, parole));
    writeText(";\n");
    writeText(kAiutoDopo);
    // What each method's picture shows, its name in a column as wide as the longest.
    size_t largo = 0;
    for (const Metodo& m : kMetodi) largo = std::max(largo, std::strlen(m.nome));
    for (const Metodo& m : kMetodi) {
        char riga[kRigaAiuto];
        std::snprintf(riga, sizeof riga, "%s  %-*s  %s\n", kRientro, static_cast<int>(largo), m.nome,
                      disegnateDi(m.forme).aiuto);
        writeText(riga);
    }
    writeText(kAiutoFine);
}

// Writes an answer to the command line; a failed write is the program's failure.
int rispondi(void (*scrivi)()) {
    consoleOpen(inLocaleText(standardConsole()));
    scrivi();
    int errore = consoleFinish();
    return errore != 0 ? scritturaFallita(errore) : kCalcoloRiuscito;
}

void scriviVersione() { writeText("newton " NEWTON_VERSION "\n"); }

// Whether o, whose name begins with the n characters of prefisso, is the first such name of
// its option in the table.
bool primoNome(const option* o, const char* prefisso, size_t n) {
    for (const option* prima = kOpzioni; prima != o; ++prima)
        if (prima->val == o->val && std::strncmp(prima->name, prefisso, n) == 0) return false;
    return true;
}

// The complaints of the command line, in the locale's character set wherever they go:
// "newton: LAMENTELA 'COSA'", what follows it, and where the options are told.
Comando rifiutaRiga(const char* lamentela, const char* cosa, const char* candidati = nullptr, size_t n = 0) {
    consoleOpen(inLocaleText(standardErrorConsole()));
    writeText("newton: ");
    writeText(lamentela);
    writeText(" '");
    writeNative(cosa);
    writeText("'");
    // The long options that an ambiguous one might have meant, each by its first name.
    bool primo = true;
    for (const option* o = kOpzioni; candidati != nullptr && o->name != nullptr; ++o) {
        if (std::strncmp(o->name, candidati, n) != 0 || !primoNome(o, candidati, n)) continue;
        writeText(primo ? ": --" : ", --");
        writeText(o->name);
        primo = false;
    }
    writeText("\nPer l'elenco delle opzioni: newton --help\n");
    consoleFinish();
    Comando c;
    c.modo = Comando::Modo::risposto;
    c.stato = kCalcoloRifiutato;
    return c;
}

// A long option that getopt_long refused: unknown, ambiguous, or given a value it does
// not take. The names it might have meant are listed after an ambiguous one.
Comando rifiutaOpzioneLunga(const char* scritta, int risposta) {
    const char* nome = scritta + 2;
    const char* uguale = std::strchr(nome, '=');
    const size_t n = uguale != nullptr ? static_cast<size_t>(uguale - nome) : std::strlen(nome);
    // The options the prefix may mean, two names of one option counted once.
    int trovate = 0;
    const option* esatta = nullptr;
    for (const option* o = kOpzioni; o->name != nullptr; ++o) {
        if (std::strncmp(o->name, nome, n) != 0) continue;
        if (std::strlen(o->name) == n) esatta = o;
        if (primoNome(o, nome, n)) ++trovate;
    }
    if (risposta == ':') return rifiutaRiga("l'opzione vuole un valore", scritta);
    if (esatta != nullptr || trovate == 1)
        return rifiutaRiga(uguale != nullptr ? "l'opzione non vuole un valore" : "l'opzione vuole un valore",
                           scritta);
    if (trovate > 1) return rifiutaRiga("opzione ambigua", scritta, nome, n);
    return rifiutaRiga("opzione sconosciuta", scritta);
}

// What an option that went wrong was, as the user typed it; risposta is what getopt_long
// gave for it, ':' when its argument is missing.
Comando rifiutaOpzione(char** argv, int risposta) {
    const char* scritta = argv[optind - 1];
    if (std::strncmp(scritta, "--", 2) == 0 && scritta[2] != '\0') return rifiutaOpzioneLunga(scritta, risposta);
    const char breve[] = {'-', static_cast<char>(optopt), '\0'};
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

// The longest word of an option echoed whole in a refusal; a longer one is cut, with "...".
constexpr size_t kParolaMostrata = 200;

// The options without which nothing can be computed, with what each one gives.
constexpr const char* kNecessarie[][2] = {
    {"-f", "la formula"},
    {"-a", "il limite inferiore"},
    {"-b", "il limite superiore"},
    {"-n", "il numero di parti"},
};

bool mancanti(const OpzioniCalcolo& opzioni) {
    const char* date[] = {opzioni.formula, opzioni.limiteA, opzioni.limiteB, opzioni.parti};
    bool tutte = true;
    for (size_t k = 0; k < sizeof date / sizeof date[0]; ++k) {
        if (date[k] != nullptr) continue;
        writeText("newton: manca l'opzione ");
        writeText(kNecessarie[k][0]);
        writeText(" (");
        writeText(kNecessarie[k][1]);
        writeText(")\n");
        tutte = false;
    }
    return !tutte;
}

// A word as the dialog's silent read takes it: longer than the word buffer, or refused
// by ctrl, it is no number.
bool leggiNumeroOpzione(const char* opzione, const char* parola, double& valore) {
    char Input[kInputSize];
    if (std::strlen(parola) >= static_cast<size_t>(kInputSize))
        return rifiutaValore(opzione, parola, "Valore non valido (al massimo 49 caratteri)");
    std::memcpy(Input, parola, std::strlen(parola) + 1);
    if (ctrl(Input) != 0)
        return rifiutaValore(opzione, parola,
                             "Valore non valido (cifre, con segno e punto decimale facoltativi: -1.5)");
    valore = valoreDouble(Input);
    return true;
}

// A value of -a, -b or -t: a word that the dialog's read takes is read as the dialog reads
// it; any other is a constant (pi/2, 2*ln(2)-1), refused with a caret under its fault. A
// constant is named, with its value, in the line of the values before the table.
bool leggiValore(const char* opzione, const char* nome, const char* parola, double& valore, Richiesta& r) {
    char Input[kInputSize];
    if (std::strlen(parola) < static_cast<size_t>(kInputSize)) {
        std::memcpy(Input, parola, std::strlen(parola) + 1);
        if (ctrl(Input) == 0) {
            valore = valoreDouble(Input);
            return true;
        }
    }
    const EsitoCostante esito = leggiCostante(parola, valore);
    if (!esito.accettata) {
        rifiutaValore(opzione, parola, esito.perche);
        char prefisso[sizeof "  -t "];
        std::snprintf(prefisso, sizeof prefisso, "  %s ", opzione);
        scriviCaret(prefisso, parola, esito.posizione);
        return false;
    }
    char esatto[kExactTextSize];
    testoEsatto(valore, esatto);
    const size_t n = std::strlen(r.valori);
    std::snprintf(r.valori + n, sizeof r.valori - n, "%s%s = %s = %s", n == 0 ? "valori: " : ", ", nome, parola,
                  esatto);
    return true;
}

bool leggiLimiti(const OpzioniCalcolo& opzioni, Richiesta& r) {
    if (!leggiValore("-a", "a", opzioni.limiteA, r.a, r) || !leggiValore("-b", "b", opzioni.limiteB, r.b, r))
        return false;
    if (!(r.b > r.a)) return rifiutaValore("-b", opzioni.limiteB, "b deve essere maggiore di a");
    return true;
}

// One number of parts of the list, with the dialog's tests.
bool leggiUnaParte(const char* parola, double a, double b, double& parti) {
    if (!leggiNumeroOpzione("-n", parola, parti)) return false;
    if (!(parti > 0)) return rifiutaValore("-n", parola, "il numero di parti deve essere maggiore di 0");
    if (passoFermo(a, b, passoIntegrazione(a, b, parti)))
        return rifiutaValore("-n", parola, "Numero di parti troppo grande per l'intervallo");
    return true;
}

bool leggiParti(const char* lista, Richiesta& r) {
    r.righe = 0;
    for (const char* p = lista;; ++p) {
        const char* fine = std::strchr(p, ',');
        const size_t lunghezza = fine == nullptr ? std::strlen(p) : static_cast<size_t>(fine - p);
        // A word one longer than the word buffer holds is refused as too long whatever
        // follows it.
        char parola[kInputSize + 1];
        std::snprintf(parola, sizeof parola, "%.*s",
                      static_cast<int>(lunghezza < sizeof parola ? lunghezza : sizeof parola), p);
        if (r.righe == kMaxRows) return rifiutaValore("-n", lista, "al massimo 32 numeri di parti");
        if (!leggiUnaParte(parola, r.a, r.b, r.parti[r.righe])) return false;
        ++r.righe;
        if (fine == nullptr) return true;
        p = fine;
    }
}

void scriviMetodiConosciuti() {
    Nomi parole;
    scriviElenco(parole, nomi(false, false, parole, nomi(true, true, parole)));
}

// One method more of the list; a method named twice is refused.
bool scegli(const Metodo& m, const char* lista, Richiesta& r) {
    const int16_t riga = rigaDi(m);
    if (r.metodi[riga]) {
        apriRifiuto("-m", lista);
        writeText("il metodo ");
        writeText(m.nome);
        writeText(" \x8A nominato due volte\n");
        return false;
    }
    r.metodi[riga] = true;
    r.ordine[r.scelti++] = riga;
    return true;
}

// The methods of -m, a comma-separated list, in its order; tutti names the dialog's two;
// tutti without -m. A table of levels joins a list by its diagonal.
bool leggiMetodi(const char* lista, Richiesta& r) {
    if (lista == nullptr) lista = kTutti;
    for (const char* p = lista;; ++p) {
        const char* fine = std::strchr(p, ',');
        const std::string_view parola(p, fine == nullptr ? std::strlen(p) : static_cast<size_t>(fine - p));
        bool fatto = true;
        if (parola == kTutti) {
            for (const Metodo& m : kMetodi)
                if (m.delDialogo && fatto) fatto = scegli(m, lista, r);
        } else {
            const Metodo* m = nullptr;
            for (const Metodo& candidato : kMetodi)
                if (parola == candidato.nome) m = &candidato;
            if (m == nullptr) {
                apriRifiuto("-m", lista);
                writeText("metodo sconosciuto '");
                writeNative(std::string(parola).c_str());
                writeText("': ");
                scriviMetodiConosciuti();
                writeText(", o un elenco di questi separati da virgole\n");
                return false;
            }
            fatto = scegli(*m, lista, r);
        }
        if (!fatto) return false;
        if (fine == nullptr) break;
        p = fine;
    }
    for (int16_t k = 0; k < r.scelti; ++k)
        if (kMetodi[r.ordine[k]].parti == PartiRichieste::raddoppiate) r.diagonale = r.scelti > 1;
    return true;
}

bool leggiNodi(const char* parola, SceltaNodi& nodi) {
    nodi = SceltaNodi::perMetodo;
    if (parola == nullptr) return true;
    if (std::strcmp(parola, "accumulati") == 0) {
        nodi = SceltaNodi::accumulati;
        return true;
    }
    if (std::strcmp(parola, "esatti") == 0) {
        nodi = SceltaNodi::esatti;
        return true;
    }
    return rifiutaValore("--nodi", parola, "nodi sconosciuti: accumulati (come nel dialogo) o esatti (a + k\xFAh)");
}

bool leggiFormatoCsv(const char* parola, bool& italiano) {
    italiano = parola != nullptr && std::strcmp(parola, "it") == 0;
    if (parola == nullptr || italiano) return true;
    return rifiutaValore("--csv", parola,
                         "formato sconosciuto: --csv o --csv=it (';' tra i campi, ',' per i decimali)");
}

// The refusal of -n by the method m, up to the words that say why.
void apriRifiutoParti(const Metodo& m, const char* lista) {
    apriRifiuto("-n", lista);
    writeText("con il metodo ");
    writeText(m.nome);
}

// The refusal of a number of parts that m does not take: what m asks of it (regola),
// and what is said after.
bool rifiutaParti(const Metodo& m, const char* lista, double parti, const char* regola, const char* dopo) {
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    apriRifiutoParti(m, lista);
    writeText(" il numero di parti ");
    writeText(regola);
    writeText(", ");
    writeText(numero);
    writeText(" non lo \x8A");
    writeText(dopo);
    writeText("\n");
    return false;
}

// A method that pairs the parts takes only an even number of whole parts.
bool partiPari(const Metodo& m, const char* lista, const Richiesta& r) {
    for (int16_t k = 0; k < r.righe; ++k)
        if (std::fmod(std::floor(r.parti[k]), 2) != 0)
            return rifiutaParti(m, lista, r.parti[k], "deve essere pari", "");
    return true;
}

// The methods whose rows are the levels of a table, named as -m names them.
void scriviMetodiALivelli() {
    bool primo = true;
    for (const Metodo& m : kMetodi) {
        if (m.parti != PartiRichieste::raddoppiate) continue;
        if (!primo) writeText(" o -m ");
        writeText(m.nome);
        primo = false;
    }
}

// A table's levels from one number of parts, doubled at every level.
bool livelli(const Metodo& m, const OpzioniCalcolo& opzioni, Richiesta& r) {
    if (r.righe != 1) {
        apriRifiutoParti(m, opzioni.parti);
        writeText(" si d\x85 un solo numero di parti\n");
        return false;
    }
    r.livelli = kLivelliPredefiniti;
    if (opzioni.livelli != nullptr) {
        double k = 0;
        if (!leggiNumeroOpzione("--livelli", opzioni.livelli, k)) return false;
        if (!(k >= 1 && k <= kMostLevels && std::floor(k) == k))
            return rifiutaValore("--livelli", opzioni.livelli, "i livelli sono un numero intero da 1 a 20");
        r.livelli = static_cast<int16_t>(k);
    }
    for (r.righe = 1; r.righe < r.livelli; ++r.righe) {
        r.parti[r.righe] = r.parti[r.righe - 1] * 2;
        if (passoFermo(r.a, r.b, passoIntegrazione(r.a, r.b, r.parti[r.righe])))
            return rifiutaValore("--livelli", opzioni.livelli == nullptr ? "5" : opzioni.livelli,
                                 "Numero di parti troppo grande per l'intervallo all'ultimo livello");
    }
    return true;
}

// The methods that are not the dialog's take whole parts: with a fractional number the
// last, shorter part would be left out, and the value be that of a shorter interval.
bool partiIntere(const Metodo& m, const char* lista, const Richiesta& r) {
    for (int16_t k = 0; k < r.righe; ++k)
        if (std::floor(r.parti[k]) != r.parti[k])
            return rifiutaParti(m, lista, r.parti[k], "\x8A intero",
                                " (solo i metodi del dialogo lasciano fuori l'ultima parte, pi\x97 corta)");
    return true;
}

// What each method chosen needs of the numbers of parts; --livelli only for a method
// whose rows are levels.
bool partiDeiMetodi(const OpzioniCalcolo& opzioni, Richiesta& r) {
    bool aLivelli = false;
    for (const Metodo& m : kMetodi) {
        if (!r.metodi[rigaDi(m)]) continue;
        if (!m.delDialogo && !partiIntere(m, opzioni.parti, r)) return false;
        if (m.parti == PartiRichieste::pari && !partiPari(m, opzioni.parti, r)) return false;
        if (m.parti == PartiRichieste::raddoppiate) {
            if (!livelli(m, opzioni, r)) return false;
            aLivelli = true;
        }
    }
    if (aLivelli || opzioni.livelli == nullptr) return true;
    apriRifiuto("--livelli", opzioni.livelli);
    writeText("i livelli valgono solo con -m ");
    scriviMetodiALivelli();
    writeText("\n");
    return false;
}

// The picture with -t and at least two numbers of parts: it shows the errors of the rows.
bool convergenzaPossibile(const OpzioniCalcolo& opzioni, const Richiesta& r) {
    if (opzioni.svgConvergenza == nullptr) return true;
    if (opzioni.esatto == nullptr)
        return rifiutaValore("--svg-convergenza", opzioni.svgConvergenza,
                             "il disegno mostra gli errori: serve il valore esatto dell'integrale (-t VALORE)");
    if (r.righe < 2)
        return rifiutaValore("--svg-convergenza", opzioni.svgConvergenza,
                             "servono almeno due numeri di parti (per esempio -n 4,8,16,32)");
    return true;
}

// The word k of a list of numbers of parts, as typed; one longer than the word buffer has
// been refused already.
void parolaDellaLista(const char* lista, int16_t k, char (&parola)[kInputSize]) {
    for (; k > 0 && std::strchr(lista, ',') != nullptr; --k) lista = std::strchr(lista, ',') + 1;
    const char* virgola = std::strchr(lista, ',');
    const std::string_view v(lista, virgola != nullptr ? static_cast<size_t>(virgola - lista) : std::strlen(lista));
    std::snprintf(parola, sizeof parola, "%.*s", static_cast<int>(v.size()), v.data());
}

}  // namespace

Comando leggiComando(int argc, char** argv) {
    opterr = 0;  // the complaints are written here, with the program's own name
    Comando comando;
    comando.opzioni.thread = usableCores();
    OpzioniCalcolo& o = comando.opzioni;
    bool daRiga = false;  // any option of the command-line mode
    for (int opzione; (opzione = getopt_long(argc, argv, kOpzioniBrevi, kOpzioni, nullptr)) != -1;) {
        // Help, version and a refusal end the reading; --threads serves both modes.
        if (opzione != kThread) daRiga = true;
        switch (opzione) {
        case 'h':
        case 'V':
            comando.modo = Comando::Modo::risposto;
            comando.stato = rispondi(opzione == 'h' ? scriviAiuto : scriviVersione);
            return comando;
        case 'f': o.formula = optarg; break;
        case 'a': o.limiteA = optarg; break;
        case 'b': o.limiteB = optarg; break;
        case 'n': o.parti = optarg; break;
        case 'm': o.metodo = optarg; break;
        case 't': o.esatto = optarg; break;
        case kCsv:
            o.csv = true;
            o.formatoCsv = optarg;
            break;
        case kNodi: o.nodi = optarg; break;
        case kLivelli: o.livelli = optarg; break;
        case kSvg: o.svg = optarg; break;
        case kSvgConvergenza: o.svgConvergenza = optarg; break;
        case kThread:
            if (!leggiThread(optarg, o.thread)) return rifiutaRiga("numero di thread non valido", optarg);
            break;
        default: return rifiutaOpzione(argv, opzione);
        }
    }
    if (optind < argc) return rifiutaRiga("argomento inatteso", argv[optind]);
    comando.modo = daRiga ? Comando::Modo::calcolo : Comando::Modo::dialogo;
    return comando;
}

// A word cut short is cut before a character, not inside one.
void scriviParola(const char* parola) {
    size_t n = std::strlen(parola);
    if (n <= kParolaMostrata) {
        writeNative(parola);
        return;
    }
    char inizio[kParolaMostrata + 1];
    n = kParolaMostrata - 3;
    while (n > 0 && (static_cast<unsigned char>(parola[n]) & 0xC0) == 0x80) --n;
    std::snprintf(inizio, sizeof inizio, "%.*s...", static_cast<int>(n), parola);
    writeNative(inizio);
}

void apriRifiuto(const char* opzione, const char* parola) {
    writeText("newton: ");
    writeText(opzione);
    writeText(" '");
    scriviParola(parola);
    writeText("': ");
}

bool rifiutaValore(const char* opzione, const char* parola, const char* perche) {
    apriRifiuto(opzione, parola);
    writeText(perche);
    writeText("\n");
    return false;
}

bool leggiRichiesta(const OpzioniCalcolo& opzioni, Richiesta& r) {
    r.thread = opzioni.thread;
    if (mancanti(opzioni)) return false;
    if (!leggiFormula(opzioni.formula, r.funzione, r.lung)) return false;
    if (!leggiLimiti(opzioni, r) || !leggiParti(opzioni.parti, r)) return false;
    if (!leggiMetodi(opzioni.metodo, r) || !partiDeiMetodi(opzioni, r)) return false;
    if (!leggiNodi(opzioni.nodi, r.nodi) || !leggiFormatoCsv(opzioni.formatoCsv, r.italiano)) return false;
    r.csv = opzioni.csv;
    r.conEsatto = opzioni.esatto != nullptr;
    if (r.conEsatto && !leggiValore("-t", "valore esatto", opzioni.esatto, r.esatto, r)) return false;
    if (r.valori[0] != '\0') std::strncat(r.valori, "\n", sizeof r.valori - std::strlen(r.valori) - 1);
    return convergenzaPossibile(opzioni, r);
}

// Refused before the rows are computed. A number is named as typed: 500.0000001 is not
// 500.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, const Richiesta& r) {
    if (opzioni.svg == nullptr) return true;
    for (const Metodo& m : kMetodi)
        if (r.metodi[rigaDi(m)] && m.forme == Forme::nessuna) {
            writeText("newton: --svg: il metodo ");
            writeText(m.nome);
            writeText(" non ha aree da disegnare (i suoi errori si disegnano con --svg-convergenza FILE); il disegno "
                      "non \x8A scritto\n");
            return false;
        }
    if (r.righe > kMassimoPartiAffiancate) {
        writeText("newton: --svg: un disegno mostra al massimo 6 numeri di parti, qui sono ");
        writeInt(r.righe);
        writeText("; il disegno non \x8A scritto\n");
        return false;
    }
    static_assert(kMassimoPartiAffiancate == 6, "the message says how many");
    for (int16_t k = 0; k < r.righe; ++k) {
        if (r.parti[k] <= kMassimoPartiDisegno) continue;
        char numero[kInputSize];
        parolaDellaLista(opzioni.parti, k, numero);
        writeText("newton: --svg: ");
        writeNative(numero);
        writeText(" parti sono troppe da disegnare (al massimo 500); il disegno non \x8A scritto\n");
        return false;
    }
    return true;
}
