// Every answer the dialog would ask for is an option here, read with the dialog's rules;
// a refusal is written at once and ends the command with status 2, before any result.
#include "cli/command_line.h"

#include <cerrno>
#include <cmath>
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
#include "platform/error_reasons.h"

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

void scriviOpzione(const char* opzione, const char* parola) {
    writeText("newton: ");
    writeText(opzione);
    writeText(" '");
    scriviParola(parola);
    writeText("': ");
}

bool rifiutaValore(const char* opzione, const char* parola, const char* perche) {
    scriviOpzione(opzione, parola);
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

bool leggiParti(const char* lista, double a, double b, double (&parti)[kMaxRows], int16_t& n) {
    n = 0;
    for (const char* p = lista;; ++p) {
        const char* fine = std::strchr(p, ',');
        size_t lunghezza = fine == nullptr ? std::strlen(p) : static_cast<size_t>(fine - p);
        char parola[kInputSize + 1];
        std::snprintf(parola, sizeof parola, "%.*s",
                      static_cast<int>(lunghezza < sizeof parola ? lunghezza : sizeof parola), p);
        if (n == kMaxRows) return rifiutaValore("-n", lista, "al massimo 32 numeri di parti");
        if (!leggiUnaParte(parola, a, b, parti[n])) return false;
        ++n;
        if (fine == nullptr) return true;
        p = fine;
    }
}

// The methods by name, tutti the dialog's two.
constexpr struct {
    const char* nome;
    int16_t metodo;
} kMetodi[] = {
    {"tutti", kTutti},           {"rettangoli", kRettangoli}, {"trapezi", kTrapezi},
    {"puntomedio", kPuntoMedio}, {"simpson", kSimpson},       {"romberg", kRomberg},
};

bool leggiMetodo(const char* parola, int16_t& metodo) {
    metodo = kTutti;
    if (parola == nullptr) return true;
    for (const auto& m : kMetodi)
        if (std::strcmp(parola, m.nome) == 0) {
            metodo = m.metodo;
            return true;
        }
    return rifiutaValore("-m", parola,
                         "metodo sconosciuto: rettangoli, trapezi, tutti, puntomedio, simpson o romberg");
}

bool leggiNodi(const char* parola, int16_t& nodi) {
    nodi = kNodiAccumulati;
    if (parola == nullptr || std::strcmp(parola, "accumulati") == 0) return true;
    if (std::strcmp(parola, "esatti") == 0) {
        nodi = kNodiEsatti;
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

// Simpson's rule pairs the parts: the whole parts must be even.
bool partiPari(const char* lista, const double (&parti)[kMaxRows], int16_t n) {
    for (int16_t r = 0; r < n; ++r)
        if (std::fmod(std::floor(parti[r]), 2) != 0) {
            char numero[kNumberTextSize];
            formatDouble(parti[r], numero);
            char perche[120];
            std::snprintf(perche, sizeof perche,
                          "con il metodo simpson il numero di parti deve essere pari, %s non lo \x8A", numero);
            return rifiutaValore("-n", lista, perche);
        }
    return true;
}

// Romberg's table starts from one number of parts and doubles it at every level.
bool livelliRomberg(const OpzioniCalcolo& opzioni, double a, double b, double (&parti)[kMaxRows], int16_t& n,
                    int16_t& livelli) {
    if (n != 1) return rifiutaValore("-n", opzioni.parti, "con il metodo romberg si d\x85 un solo numero di parti");
    livelli = kLivelliNormali;
    if (opzioni.livelli != nullptr) {
        double k = 0;
        if (!leggiNumeroOpzione("--livelli", opzioni.livelli, k)) return false;
        if (!(k >= 1 && k <= kMaxLivelli && std::floor(k) == k))
            return rifiutaValore("--livelli", opzioni.livelli, "i livelli sono un numero intero da 1 a 20");
        livelli = static_cast<int16_t>(k);
    }
    for (n = 1; n < livelli; ++n) {
        parti[n] = parti[n - 1] * 2;
        if (passoFermo(a, b, passoIntegrazione(a, b, parti[n])))
            return rifiutaValore("--livelli", opzioni.livelli == nullptr ? "5" : opzioni.livelli,
                                 "Numero di parti troppo grande per l'intervallo all'ultimo livello");
    }
    return true;
}

bool leggiMetodi(const OpzioniCalcolo& opzioni, double a, double b, double (&parti)[kMaxRows], int16_t& n,
                 Calcolo& calcolo, bool& italiano) {
    if (!leggiMetodo(opzioni.metodo, calcolo.metodo)) return false;
    if (calcolo.metodo == kSimpson && !partiPari(opzioni.parti, parti, n)) return false;
    if (calcolo.metodo == kRomberg) {
        if (!livelliRomberg(opzioni, a, b, parti, n, calcolo.livelli)) return false;
    } else if (opzioni.livelli != nullptr) {
        return rifiutaValore("--livelli", opzioni.livelli, "i livelli valgono solo con -m romberg");
    }
    return leggiNodi(opzioni.nodi, calcolo.nodi) && leggiFormatoCsv(opzioni.formatoCsv, italiano);
}

bool leggiOpzioni(const OpzioniCalcolo& opzioni, char (&funzione)[kFormulaSize], int16_t& lung,
                  double (&parti)[kMaxRows], int16_t& n, Calcolo& calcolo, bool& italiano) {
    if (mancanti(opzioni)) return false;
    if (!leggiFormula(opzioni.formula, funzione, lung)) return false;
    double& a = calcolo.a;
    double& b = calcolo.b;
    if (!leggiLimiti(opzioni, a, b) || !leggiParti(opzioni.parti, a, b, parti, n)) return false;
    if (!leggiMetodi(opzioni, a, b, parti, n, calcolo, italiano)) return false;
    calcolo.conEsatto = opzioni.esatto != nullptr;
    return !calcolo.conEsatto || leggiNumeroOpzione("-t", opzioni.esatto, calcolo.esatto);
}

// The picture is refused before the rows are computed; the table is written all the same.
// The number is named as typed: 500.0000001 is not 500.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, double parti, int16_t metodo) {
    if (opzioni.svg == nullptr) return true;
    if ((metodo & kTutti) == 0) {
        writeText("newton: --svg: il disegno mostra i rettangoli e i trapezi, non questo metodo; il disegno non \x8A "
                  "scritto\n");
        return false;
    }
    if (parti <= kMassimoPartiDisegno) return true;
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

// A row that would take more than a day is announced, with the estimate: the user may
// end it with Esc or Ctrl-C rather than wait.
void avvisaDurata(const Piano& piano, const Calcolo& calcolo, double parti) {
    constexpr double kGiorno = 86400;
    constexpr double kAnno = 365.25 * kGiorno;
    if (parti < 1e8) return;  // below, a sample of this mode costs far less than a millisecond
    double secondi = secondiStimati(piano, calcolo, parti);
    if (!(secondi > kGiorno)) return;
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    char testo[200];
    const bool anni = secondi >= 2 * kAnno;
    std::snprintf(
        testo, sizeof testo,
        "newton: %s parti: circa %.0f %s di calcolo alla velocit\x85 misurata (Esc o Ctrl-C per fermarlo)\n", numero,
        anni ? secondi / kAnno : secondi / kGiorno, anni ? "anni" : "giorni");
    writeText(testo);
}

// A picture that could not be written: what was refused (the file beside the target that
// could not be made, or the target), why, and what became of a file overwritten in place.
int scriviDisegno(const char* opzione, const char* percorso, const std::string& svg) {
    PendingFile file;
    if (scriviSvg(svg, percorso, file)) return kCalcoloRiuscito;
    const int errore = errno;
    scriviOpzione(opzione, percorso);
    if (file.refused == Refusal::temporary) {
        writeText("impossibile creare il file temporaneo '");
        scriviParola(file.temporary.c_str());
        writeText("': ");
    }
    writeNative(errorReason(errore));  // in the locale's character set already
    if (file.contentLost) writeText("; riscritto al suo posto, il file ha perso il contenuto di prima");
    writeText("\n");
    return kScritturaFallita;
}

int disegnoRiga(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, int16_t metodo,
                const Riga& riga, const Presenti& presenti, double esatto) {
    std::string svg;
    disegna(svg, piano, a, b, metodo, riga, presenti, opzioni.esatto != nullptr, esatto);
    return scriviDisegno("--svg", opzioni.svg, svg);
}

int disegnoConvergenza(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, double esatto,
                       const Riga (&righe)[kMaxRows], const Presenti (&presenti)[kMaxRows], int16_t n) {
    double parti[kMaxRows];
    bool segnati[kMaxRows];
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

namespace {

// The rows one at a time, each written once complete; the count of those written. False
// when Esc ended the run before the last.
bool calcolaRighe(const Piano& piano, const Calcolo& calcolo, const double (&parti)[kMaxRows], int16_t n,
                  const Tabella& tabella, Riga (&righe)[kMaxRows], Presenti (&presenti)[kMaxRows], int16_t& fatte) {
    Romberg romberg;
    for (fatte = 0; fatte < n; ++fatte) {
        const int16_t r = fatte;
        avvisaDurata(piano, calcolo, parti[r]);
        if (!calcolaRiga(piano, calcolo, parti[r], righe[r], presenti[r], romberg)) return false;
        if (r > 0) rapporti(righe[r - 1], presenti[r - 1], righe[r], presenti[r]);
        scriviRiga(tabella, righe[r], presenti[r]);
        if (!uscitaRiuscita()) return true;
        if (righe[r][kColEsc] != 0 && r + 1 < n) {
            ++fatte;
            return false;
        }
    }
    return true;
}

void scriviInterruzione(int16_t fatte, int16_t n) {
    char testo[160];
    std::snprintf(testo, sizeof testo, "newton: calcolo interrotto con Esc; righe complete scritte: %d su %d\n",
                  fatte, n);
    writeText(testo);
}

}  // namespace

int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi) {
    consoleOpen(messaggi);
    apriUscita(uscita);
    char funzione[kFormulaSize];
    int16_t lung = 0, n = 0;
    double parti[kMaxRows];
    Calcolo calcolo;
    bool italiano = false;
    if (!leggiOpzioni(opzioni, funzione, lung, parti, n, calcolo, italiano)) return kCalcoloRifiutato;
    if (!convergenzaPossibile(opzioni, n)) return kCalcoloRifiutato;
    scriviLettura(funzione, lung, opzioni.csv);
    bool disegno = disegnoPossibile(opzioni, parti[0], calcolo.metodo);
    Piano piano;
    compilaPiano(funzione, lung, piano);

    Tabella tabella;
    apriTabella(calcolo, parti, n, opzioni.csv, italiano, tabella);
    Riga righe[kMaxRows];
    Presenti presenti[kMaxRows];
    int16_t fatte = 0;
    bool finito = calcolaRighe(piano, calcolo, parti, n, tabella, righe, presenti, fatte);
    chiudiTabella(tabella, righe, fatte);
    int stato = finito ? kCalcoloRiuscito : kCalcoloInterrotto;
    if (!finito) scriviInterruzione(fatte, n);
    if (!uscitaRiuscita()) {
        char testo[200];
        std::snprintf(testo, sizeof testo, kErroreScrittura, errorReason(errno));
        writeNative(testo);
        stato = kScritturaFallita;
    }
    // The pictures of the rows that were done.
    const double a = calcolo.a, b = calcolo.b, esatto = calcolo.esatto;
    if (opzioni.svg != nullptr && disegno && fatte > 0) {
        int s = disegnoRiga(opzioni, piano, a, b, calcolo.metodo, righe[0], presenti[0], esatto);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (opzioni.svgConvergenza != nullptr && fatte > 0) {
        int s = disegnoConvergenza(opzioni, piano, a, b, esatto, righe, presenti, fatte);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (!disegno && stato == kCalcoloRiuscito) stato = kCalcoloRifiutato;
    flushConsole();
    return stato;
}
