// Every answer the dialog would ask for is an option here, read with the dialog's rules;
// a refusal is written at once and ends the command with status 2, before any result.
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/convergence.h"
#include "cli/formula_reading.h"
#include "cli/formula_text.h"
#include "cli/output.h"
#include "cli/picture.h"
#include "cli/table.h"
#include "console/number_format.h"
#include "console/validated_read.h"
#include "integration/integration_dialog.h"

namespace {

// The options without which nothing can be computed, with what each one gives.
constexpr const char* kNecessarie[][2] = {
    {"-f", "la formula"},
    {"-a", "il limite inferiore"},
    {"-b", "il limite superiore"},
    {"-n", "il numero di parti"},
};

// The longest word of an option echoed whole in a refusal; a longer one is cut, with "...".
constexpr size_t kParolaMostrata = 200;

// A word of the command line as typed, in the locale's character set; a word cut short
// is cut before a character, not inside one.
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

bool rifiutaValore(const char* opzione, const char* parola, const char* perche) {
    writeText("newton: ");
    writeText(opzione);
    writeText(" '");
    scriviParola(parola);
    writeText("': ");
    writeText(perche);
    writeText("\n");
    return false;
}

bool mancanti(const OpzioniCalcolo& opzioni) {
    const char* date[] = {opzioni.formula, opzioni.limiteA, opzioni.limiteB, opzioni.parti};
    bool tutte = true;
    for (size_t k = 0; k < sizeof date / sizeof date[0]; ++k) {
        if (date[k] != nullptr) continue;
        char testo[100];
        std::snprintf(testo, sizeof testo, "newton: manca l'opzione %s (%s)\n", kNecessarie[k][0], kNecessarie[k][1]);
        writeText(testo);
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

bool leggiLimiti(const OpzioniCalcolo& opzioni, double& a, double& b) {
    if (!leggiNumeroOpzione("-a", opzioni.limiteA, a) || !leggiNumeroOpzione("-b", opzioni.limiteB, b)) return false;
    if (!(b > a)) return rifiutaValore("-b", opzioni.limiteB, "b deve essere maggiore di a");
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

bool leggiParti(const char* lista, double a, double b, double (&parti)[kMaxRighe], int16_t& n) {
    n = 0;
    for (const char* p = lista;; ++p) {
        const char* fine = std::strchr(p, ',');
        size_t lunghezza = fine == nullptr ? std::strlen(p) : static_cast<size_t>(fine - p);
        char parola[kInputSize + 1];
        std::snprintf(parola, sizeof parola, "%.*s",
                      static_cast<int>(lunghezza < sizeof parola ? lunghezza : sizeof parola), p);
        if (n == kMaxRighe) return rifiutaValore("-n", lista, "al massimo 32 numeri di parti");
        if (!leggiUnaParte(parola, a, b, parti[n])) return false;
        ++n;
        if (fine == nullptr) return true;
        p = fine;
    }
}

bool leggiMetodo(const char* parola, int16_t& metodo) {
    metodo = kTutti;
    if (parola == nullptr || std::strcmp(parola, "tutti") == 0) return true;
    if (std::strcmp(parola, "rettangoli") == 0) {
        metodo = kRettangoli;
        return true;
    }
    if (std::strcmp(parola, "trapezi") == 0) {
        metodo = kTrapezi;
        return true;
    }
    return rifiutaValore("-m", parola, "metodo sconosciuto: rettangoli, trapezi o tutti");
}

bool leggiOpzioni(const OpzioniCalcolo& opzioni, char (&funzione)[kFormulaSize], int16_t& lung, double& a, double& b,
                  double (&parti)[kMaxRighe], int16_t& n, int16_t& metodo, double& esatto) {
    if (mancanti(opzioni)) return false;
    if (!leggiFormula(opzioni.formula, funzione, lung)) return false;
    if (!leggiLimiti(opzioni, a, b) || !leggiParti(opzioni.parti, a, b, parti, n)) return false;
    if (!leggiMetodo(opzioni.metodo, metodo)) return false;
    return opzioni.esatto == nullptr || leggiNumeroOpzione("-t", opzioni.esatto, esatto);
}

// The picture is refused before the rows are computed; the table is written all the same.
// The number is named as typed: 500.0000001 is not 500.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, double parti) {
    if (opzioni.svg == nullptr || parti <= kMassimoPartiDisegno) return true;
    const char* virgola = std::strchr(opzioni.parti, ',');
    size_t n = virgola != nullptr ? static_cast<size_t>(virgola - opzioni.parti) : std::strlen(opzioni.parti);
    char numero[kInputSize];
    std::snprintf(numero, sizeof numero, "%.*s", static_cast<int>(n), opzioni.parti);
    writeText("newton: --svg: ");
    writeNative(numero);
    writeText(" parti sono troppe da disegnare (al massimo 500); il disegno non \x8A scritto\n");
    return false;
}

// The picture with -t and at least two numbers of parts: it shows the errors of the rows.
bool convergenzaPossibile(const OpzioniCalcolo& opzioni, int16_t n) {
    if (opzioni.svgConvergenza == nullptr) return true;
    if (opzioni.esatto == nullptr)
        return rifiutaValore("--svg-convergenza", opzioni.svgConvergenza,
                             "il disegno mostra gli errori: serve il valore esatto dell'integrale (-t VALORE)");
    if (n < 2)
        return rifiutaValore("--svg-convergenza", opzioni.svgConvergenza,
                             "servono almeno due numeri di parti (per esempio -n 4,8,16,32)");
    return true;
}

int scriviDisegno(const char* opzione, const char* percorso, const std::string& svg) {
    if (scriviSvg(svg, percorso)) return kCalcoloRiuscito;
    int errore = errno;
    rifiutaValore(opzione, percorso, std::strerror(errore));
    return kScritturaFallita;
}

int disegnoRiga(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, int16_t metodo,
                const Riga& riga, const Presenti& presenti, double esatto) {
    std::string svg;
    disegna(svg, piano, a, b, metodo, riga, presenti, opzioni.esatto != nullptr, esatto);
    return scriviDisegno("--svg", opzioni.svg, svg);
}

int disegnoConvergenza(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, double esatto,
                       const Riga (&righe)[kMaxRighe], const Presenti (&presenti)[kMaxRighe], int16_t n) {
    double parti[kMaxRighe];
    bool segnati[kMaxRighe];
    for (int16_t r = 0; r < n; ++r) {
        parti[r] = righe[r][kColParti];
        segnati[r] = righe[r][kColMancaB] != 0;
    }
    SerieErrori serie[kMassimoSerie];
    int16_t quante = serieDalleRighe(righe, presenti, n, serie);
    std::string svg;
    disegnaConvergenza(svg, piano, a, b, esatto, parti, segnati, n, serie, quante);
    return scriviDisegno("--svg-convergenza", opzioni.svgConvergenza, svg);
}

// How the evaluator reads the formula, a line before the table where the formula leaves
// some of its parentheses to the evaluator (the CSV holds data alone), and a warning
// where the usual precedence would read it otherwise.
void scriviLettura(const char (&funzione)[kFormulaSize], int16_t lung, bool csv) {
    LetturaFormula lettura;
    if (!leggiLettura(funzione, lung, lettura)) return;
    char testo[3 * kLetturaSize + 200];
    if (!csv && lettura.implicita) {
        std::snprintf(testo, sizeof testo, "f(x) letta come %s\n", lettura.letta);
        scriviUscita(testo);
    }
    if (std::strcmp(lettura.letta, lettura.usuale) == 0) return;
    std::snprintf(testo, sizeof testo,
                  "newton: attenzione: le operazioni si eseguono da sinistra a destra, senza precedenze: f(x) si "
                  "legge %s; per %s si scrive %s\n",
                  lettura.letta, lettura.usuale, lettura.scrivere);
    writeText(testo);
}

}  // namespace

int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi) {
    consoleOpen(messaggi);
    apriUscita(uscita);
    char funzione[kFormulaSize];
    int16_t lung = 0, n = 0, metodo = kTutti;
    double a = 0, b = 0, esatto = 0;
    double parti[kMaxRighe];
    if (!leggiOpzioni(opzioni, funzione, lung, a, b, parti, n, metodo, esatto)) return kCalcoloRifiutato;
    if (!convergenzaPossibile(opzioni, n)) return kCalcoloRifiutato;
    scriviLettura(funzione, lung, opzioni.csv);
    bool disegno = disegnoPossibile(opzioni, parti[0]);
    Piano piano;
    compilaPiano(funzione, lung, piano);

    Riga righe[kMaxRighe];
    Presenti presenti[kMaxRighe];
    for (int16_t r = 0; r < n; ++r)
        calcolaRiga(piano, a, b, parti[r], metodo, opzioni.esatto != nullptr, esatto, righe[r], presenti[r]);
    rapporti(righe, presenti, n);
    if (opzioni.csv)
        scriviCsv(righe, presenti, n, metodo, opzioni.esatto != nullptr);
    else
        scriviTabella(righe, presenti, n, metodo, opzioni.esatto != nullptr);
    int stato = kCalcoloRiuscito;
    if (!uscitaRiuscita()) {
        char testo[200];
        std::snprintf(testo, sizeof testo, kErroreScrittura, std::strerror(errno));
        writeText(testo);
        stato = kScritturaFallita;
    }
    if (opzioni.svg != nullptr && disegno) {
        int s = disegnoRiga(opzioni, piano, a, b, metodo, righe[0], presenti[0], esatto);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (opzioni.svgConvergenza != nullptr) {
        int s = disegnoConvergenza(opzioni, piano, a, b, esatto, righe, presenti, n);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (!disegno && stato == kCalcoloRiuscito) stato = kCalcoloRifiutato;
    flushConsole();
    return stato;
}
