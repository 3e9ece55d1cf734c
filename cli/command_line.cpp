// Every answer the dialog would ask for is an option here, read with the dialog's rules;
// a refusal is written at once and ends the command with status 2, before any result.
#include "cli/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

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

bool rifiuta(const char* opzione, const char* parola, const char* perche) {
    char testo[200];
    std::snprintf(testo, sizeof testo, "newton: %s '%.60s': %s\n", opzione, parola, perche);
    writeText(testo);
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
bool leggiNumero(const char* opzione, const char* parola, double& valore) {
    char Input[kInputSize];
    if (std::strlen(parola) >= static_cast<size_t>(kInputSize))
        return rifiuta(opzione, parola, "Valore non valido (al massimo 49 caratteri)");
    std::memcpy(Input, parola, std::strlen(parola) + 1);
    if (ctrl(Input) != 0)
        return rifiuta(opzione, parola, "Valore non valido (cifre, con segno e punto decimale facoltativi: -1.5)");
    valore = valoreDouble(Input);
    return true;
}

bool leggiLimiti(const OpzioniCalcolo& opzioni, double& a, double& b) {
    if (!leggiNumero("-a", opzioni.limiteA, a) || !leggiNumero("-b", opzioni.limiteB, b)) return false;
    if (!(b > a)) return rifiuta("-b", opzioni.limiteB, "b deve essere maggiore di a");
    return true;
}

// One number of parts of the list, with the dialog's tests.
bool leggiUnaParte(const char* parola, double a, double b, double& parti) {
    if (!leggiNumero("-n", parola, parti)) return false;
    if (!(parti > 0)) return rifiuta("-n", parola, "il numero di parti deve essere maggiore di 0");
    if (passoFermo(a, b, passoIntegrazione(a, b, parti)))
        return rifiuta("-n", parola, "Numero di parti troppo grande per l'intervallo");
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
        if (n == kMaxRows) return rifiuta("-n", lista, "al massimo 32 numeri di parti");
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
    return rifiuta("-m", parola, "metodo sconosciuto: rettangoli, trapezi, tutti, puntomedio, simpson o romberg");
}

bool leggiNodi(const char* parola, int16_t& nodi) {
    nodi = kNodiAccumulati;
    if (parola == nullptr || std::strcmp(parola, "accumulati") == 0) return true;
    if (std::strcmp(parola, "esatti") == 0) {
        nodi = kNodiEsatti;
        return true;
    }
    return rifiuta("--nodi", parola, "nodi sconosciuti: accumulati (come nel dialogo) o esatti (a + k\xFAh)");
}

bool leggiFormatoCsv(const char* parola, bool& italiano) {
    italiano = parola != nullptr && std::strcmp(parola, "it") == 0;
    if (parola == nullptr || italiano) return true;
    return rifiuta("--csv", parola, "formato sconosciuto: --csv o --csv=it (';' tra i campi, ',' per i decimali)");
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
            return rifiuta("-n", lista, perche);
        }
    return true;
}

// Romberg's table starts from one number of parts and doubles it at every level.
bool livelliRomberg(const OpzioniCalcolo& opzioni, double a, double b, double (&parti)[kMaxRows], int16_t& n,
                    int16_t& livelli) {
    if (n != 1) return rifiuta("-n", opzioni.parti, "con il metodo romberg si d\x85 un solo numero di parti");
    livelli = kLivelliNormali;
    if (opzioni.livelli != nullptr) {
        double k = 0;
        if (!leggiNumero("--livelli", opzioni.livelli, k)) return false;
        if (!(k >= 1 && k <= kMaxLivelli && std::floor(k) == k))
            return rifiuta("--livelli", opzioni.livelli, "i livelli sono un numero intero da 1 a 20");
        livelli = static_cast<int16_t>(k);
    }
    for (n = 1; n < livelli; ++n) {
        parti[n] = parti[n - 1] * 2;
        if (passoFermo(a, b, passoIntegrazione(a, b, parti[n])))
            return rifiuta("--livelli", opzioni.livelli == nullptr ? "5" : opzioni.livelli,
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
        return rifiuta("--livelli", opzioni.livelli, "i livelli valgono solo con -m romberg");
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
    return !calcolo.conEsatto || leggiNumero("-t", opzioni.esatto, calcolo.esatto);
}

// The picture is refused before the rows are computed; the table is written all the same.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, double parti, int16_t metodo) {
    if (opzioni.svg == nullptr) return true;
    char testo[200];
    if ((metodo & kTutti) == 0) {
        writeText("newton: --svg: il disegno mostra i rettangoli e i trapezi, non questo metodo; il disegno non \x8A "
                  "scritto\n");
        return false;
    }
    if (parti <= kMassimoPartiDisegno) return true;
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    std::snprintf(testo, sizeof testo,
                  "newton: --svg: %s parti sono troppe da disegnare (al massimo 500); il disegno non \x8A scritto\n",
                  numero);
    writeText(testo);
    return false;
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

int scriviDisegno(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, int16_t metodo,
                  const Riga& riga) {
    std::FILE* file = std::fopen(opzioni.svg, "wb");
    if (file != nullptr) {
        disegna(file, piano, a, b, metodo, riga);
        if (std::fclose(file) == 0) return kCalcoloRiuscito;
    }
    char testo[300];
    std::snprintf(testo, sizeof testo, "newton: --svg '%.200s': %s\n", opzioni.svg, std::strerror(errno));
    writeText(testo);
    return kScritturaFallita;
}

}  // namespace

namespace {

// The rows one at a time, each written once complete; the count of those written. False
// when Esc ended the run before the last.
bool calcolaRighe(const Piano& piano, const Calcolo& calcolo, const double (&parti)[kMaxRows], int16_t n,
                  const Tabella& tabella, Riga (&righe)[kMaxRows], int16_t& fatte) {
    Presenti presenti[kMaxRows];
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
    bool disegno = disegnoPossibile(opzioni, parti[0], calcolo.metodo);
    Piano piano;
    compilaPiano(funzione, lung, piano);

    Tabella tabella;
    apriTabella(calcolo, parti, n, opzioni.csv, italiano, tabella);
    Riga righe[kMaxRows];
    int16_t fatte = 0;
    bool finito = calcolaRighe(piano, calcolo, parti, n, tabella, righe, fatte);
    chiudiTabella(tabella, righe, fatte);
    int stato = finito ? kCalcoloRiuscito : kCalcoloInterrotto;
    if (!finito) scriviInterruzione(fatte, n);
    if (!uscitaRiuscita()) {
        char testo[200];
        std::snprintf(testo, sizeof testo, "newton: errore di scrittura: %s\n", std::strerror(errno));
        writeText(testo);
        stato = kScritturaFallita;
    }
    if (opzioni.svg != nullptr && disegno && fatte > 0) {
        int s = scriviDisegno(opzioni, piano, calcolo.a, calcolo.b, calcolo.metodo, righe[0]);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (!disegno && stato == kCalcoloRiuscito) stato = kCalcoloRifiutato;
    flushConsole();
    return stato;
}
