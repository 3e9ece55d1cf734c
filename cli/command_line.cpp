// Every answer the dialog would ask for is an option here, read with the dialog's rules;
// a refusal is written at once and ends the command with status 2, before any result.
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/formula_text.h"
#include "cli/output.h"
#include "cli/picture.h"
#include "cli/table.h"
#include "console/number_format.h"
#include "console/validated_read.h"
#include "integration/integration_dialog.h"
#include "platform/files.h"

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

bool leggiParti(const char* lista, double a, double b, double (&parti)[kMaxRighe], int16_t& n) {
    n = 0;
    for (const char* p = lista;; ++p) {
        const char* fine = std::strchr(p, ',');
        size_t lunghezza = fine == nullptr ? std::strlen(p) : static_cast<size_t>(fine - p);
        char parola[kInputSize + 1];
        std::snprintf(parola, sizeof parola, "%.*s",
                      static_cast<int>(lunghezza < sizeof parola ? lunghezza : sizeof parola), p);
        if (n == kMaxRighe) return rifiuta("-n", lista, "al massimo 32 numeri di parti");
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
    return rifiuta("-m", parola, "metodo sconosciuto: rettangoli, trapezi o tutti");
}

bool leggiOpzioni(const OpzioniCalcolo& opzioni, char (&funzione)[kFormulaSize], int16_t& lung, double& a, double& b,
                  double (&parti)[kMaxRighe], int16_t& n, int16_t& metodo, double& esatto) {
    if (mancanti(opzioni)) return false;
    if (!leggiFormula(opzioni.formula, funzione, lung)) return false;
    if (!leggiLimiti(opzioni, a, b) || !leggiParti(opzioni.parti, a, b, parti, n)) return false;
    if (!leggiMetodo(opzioni.metodo, metodo)) return false;
    return opzioni.esatto == nullptr || leggiNumero("-t", opzioni.esatto, esatto);
}

// The picture is refused before the rows are computed; the table is written all the same.
bool disegnoPossibile(const OpzioniCalcolo& opzioni, double parti) {
    if (opzioni.svg == nullptr || parti <= kMassimoPartiDisegno) return true;
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    char testo[200];
    std::snprintf(testo, sizeof testo,
                  "newton: --svg: %s parti sono troppe da disegnare (al massimo 500); il disegno non \x8A scritto\n",
                  numero);
    writeText(testo);
    return false;
}

int scriviDisegno(const OpzioniCalcolo& opzioni, const Piano& piano, double a, double b, int16_t metodo,
                  const Riga& riga) {
    PendingFile file;
    if (beginFile(opzioni.svg, file)) {
        disegna(file.stream, piano, a, b, metodo, riga);
        if (finishFile(file)) return kCalcoloRiuscito;
    }
    char testo[300];
    std::snprintf(testo, sizeof testo, "newton: --svg '%.200s': %s\n", opzioni.svg, std::strerror(errno));
    writeText(testo);
    return kScritturaFallita;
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
        std::snprintf(testo, sizeof testo, "newton: errore di scrittura: %s\n", std::strerror(errno));
        writeText(testo);
        stato = kScritturaFallita;
    }
    if (opzioni.svg != nullptr && disegno) {
        int s = scriviDisegno(opzioni, piano, a, b, metodo, righe[0]);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    if (!disegno && stato == kCalcoloRiuscito) stato = kCalcoloRifiutato;
    flushConsole();
    return stato;
}
