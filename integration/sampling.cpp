#include "integration/sampling.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "console/number_format.h"
#include "evaluator/plan.h"
#include "platform/console.h"

namespace {

constexpr int64_t kSecondo = 1000000000;
constexpr int64_t kAttesa = kSecondo;           // a loop shorter than this shows nothing
constexpr int64_t kIntervallo = kSecondo / 4;   // between two refreshes
constexpr int64_t kAttesaStima = 3 * kSecondo;  // the first seconds say too little of the rest
constexpr int64_t kAscolto = kSecondo / 20;     // between two looks at the keyboard: Esc is felt at once
constexpr uint32_t kOgniCampioni = 1024;        // samples between two readings of the clock
// The time left: "oltre 9999 giorni" and the NUL, with room to spare.
constexpr int kTimeLeftSize = 24;
// The label before the share: a number of parts and " parti: ".
constexpr int kLabelSize = kNumberTextSize + 8;
// The longest form: " (", the label, the share of up to 11 characters as %d can write it,
// "%, ancora ", the time left, ", Esc annulla", ")" and the NUL.
constexpr int kProgressTextSize = 2 + (kLabelSize - 1) + 11 + 10 + (kTimeLeftSize - 1) + 13 + 1 + 1;
static_assert(kProgressTextSize >= sizeof " (99%, ancora " - 1 + kTimeLeftSize - 1 + sizeof ", Esc annulla)");
static_assert(kTimeLeftSize >= sizeof "oltre 9999 giorni");

// Written before the share; empty in the dialog.
char etichetta[kLabelSize] = "";

// The time left, rounded up, in the largest unit that keeps it above 1: "40 s", "3 min".
void scriviRestante(double secondi, char (&testo)[kTimeLeftSize]) {
    constexpr struct {
        double secondi;
        const char* nome;
    } kUnita[] = {{365.25 * 86400, "anni"}, {86400, "giorni"}, {3600, "ore"}, {60, "min"}, {1, "s"}};
    for (const auto& u : kUnita) {
        double quante = secondi / u.secondi;
        if (quante < 2 && u.secondi > 1) continue;
        if (quante > 9999) {
            std::snprintf(testo, sizeof testo, "oltre 9999 %s", u.nome);
        } else {
            auto intere = static_cast<int>(quante);
            if (intere < quante) ++intere;
            std::snprintf(testo, sizeof testo, "%d %s", intere, u.nome);
        }
        return;
    }
}

// The longest of the forms that fits where the cursor stands: with the estimate and the
// hint of Esc, with the hint alone, the share alone; nothing if not even that fits.
void mostra(double parte, int64_t ora, const Avanzamento& stato) {
    int percento = static_cast<int>(parte * 100);
    if (percento < 0) percento = 0;
    if (percento > 99) percento = 99;
    const char* esc = consoleStreams().inTerminal ? ", Esc annulla" : "";
    char restante[kTimeLeftSize] = "";
    // A key wait inside the loop, however long, says nothing of the samples still to come.
    int64_t trascorso = ora - stato.inizio - (keyWaitTime() - stato.attese);
    if (trascorso >= kAttesaStima && parte > 0)
        scriviRestante(static_cast<double>(trascorso) / kSecondo * (1 - parte) / parte, restante);
    char forme[3][kProgressTextSize];
    std::snprintf(forme[0], sizeof forme[0], " (%s%d%%, ancora %s%s)", etichetta, percento, restante, esc);
    std::snprintf(forme[1], sizeof forme[1], " (%s%d%%%s)", etichetta, percento, esc);
    std::snprintf(forme[2], sizeof forme[2], " (%s%d%%)", etichetta, percento);
    int16_t spazio = progressRoom();
    for (int f = restante[0] != '\0' ? 0 : 1; f < 3; ++f) {
        if (static_cast<int16_t>(std::strlen(forme[f])) <= spazio) {
            showProgress(forme[f]);
            return;
        }
    }
    eraseProgress();
}

}  // namespace

void integraFormula(Metodo metodo, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h,
                    int16_t yesorno, double intT) {
    Piano piano;
    compilaPiano(funzione, lung, piano);
    auto valuta = [&piano](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
    metodo(valuta, a, b, h, yesorno, intT);
}

int64_t adesso() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * kSecondo + t.tv_nsec;
}

void etichettaAvanzamento(double parti) {
    etichetta[0] = '\0';
    if (parti == 0) return;
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    std::snprintf(etichetta, sizeof etichetta, "%s parti: ", numero);
}

void avviaAvanzamento(Avanzamento& stato) {
    // The summary shows while the loop runs, even where no progress text fits beside it.
    if (consoleStreams().outTerminal) flushConsole();
    stato.conta = 0;
    stato.inizio = adesso();
    stato.attese = keyWaitTime();
    stato.prossimo = stato.inizio + kAttesa;
    stato.prossimoAscolto = stato.inizio;
}

bool avanzamento(double ind, double a, double b, Avanzamento& stato) {
    if (++stato.conta % kOgniCampioni != 0) return true;
    return avanzamentoOra(ind, a, b, stato);
}

bool avanzamentoOra(double ind, double a, double b, Avanzamento& stato) {
    const ConsoleStreams& console = consoleStreams();
    if (!console.outTerminal && !console.inTerminal) return true;
    int64_t ora = adesso();
    if (console.inTerminal && ora >= stato.prossimoAscolto) {
        stato.prossimoAscolto = ora + kAscolto;
        if (escapePressed()) return false;
    }
    if (!console.outTerminal || ora < stato.prossimo) return true;
    stato.prossimo = ora + kIntervallo;
    mostra(static_cast<double>((static_cast<long double>(ind) - a) / (static_cast<long double>(b) - a)), ora, stato);
    return true;
}

void annullata() {
    writeText("\n\nIntegrazione annullata: premi un tasto per tornare al men\x97.");
    waitKey();
}

void scriviConfronto(long double integrale, int16_t yesorno, double intT) {
    if (yesorno != 1) return;
    writeText("\n\nIntegrale inserito dall'utente =");
    writeDouble(intT);
    writeText("\n\nErrore Riscontrato =");
    writeDouble(static_cast<double>(integrale - intT));
}
