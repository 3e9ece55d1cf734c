#include "integration/sampling.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/console.h"

namespace {

constexpr int64_t kSecondo = 1000000000;
constexpr int64_t kAttesa = kSecondo;           // a loop shorter than this shows nothing
constexpr int64_t kIntervallo = kSecondo / 4;   // between two refreshes
constexpr int64_t kAttesaStima = 3 * kSecondo;  // the first seconds say too little of the rest
constexpr int64_t kAscolto = kSecondo / 20;     // between two looks at the keyboard: Esc is felt at once
// The time left: "oltre 9999 giorni" and the NUL, with room to spare.
constexpr int kTimeLeftSize = 24;
// The longest form: " (", the label, the share of up to 11 characters as %d can write it,
// "%, ancora ", the time left, ", Esc annulla", ")" and the NUL.
constexpr int kProgressTextSize = 2 + (kLabelSize - 1) + 11 + 10 + (kTimeLeftSize - 1) + 13 + 1 + 1;
static_assert(kProgressTextSize >= sizeof " (99%, ancora " - 1 + kTimeLeftSize - 1 + sizeof ", Esc annulla)");
static_assert(kTimeLeftSize >= sizeof "oltre 9999 giorni");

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

}  // namespace

int64_t adesso() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * kSecondo + t.tv_nsec;
}

Avanzamento::Avanzamento(double parti) {
    if (parti != 0) {
        char numero[kNumberTextSize];
        formatDouble(parti, numero);
        std::snprintf(etichetta_, sizeof etichetta_, "%s parti: ", numero);
    }
    // The summary shows while the loop runs, even where no progress text fits beside it.
    if (consoleStreams().outTerminal) flushConsole();
    inizio_ = adesso();
    attese_ = keyWaitTime();
    prossimo_ = inizio_ + kAttesa;
    prossimoAscolto_ = inizio_;
}

bool Avanzamento::ora(double ind, double a, double b) {
    const ConsoleStreams& console = consoleStreams();
    if (!console.outTerminal && !console.inTerminal) return true;
    const int64_t istante = adesso();
    if (console.inTerminal && istante >= prossimoAscolto_) {
        prossimoAscolto_ = istante + kAscolto;
        if (escapePressed()) return false;
    }
    if (!console.outTerminal || istante < prossimo_) return true;
    prossimo_ = istante + kIntervallo;
    mostra(static_cast<double>((static_cast<long double>(ind) - a) / (static_cast<long double>(b) - a)), istante);
    return true;
}

// The longest of the forms that fits where the cursor stands: with the estimate and the
// hint of Esc, with the hint alone, the share alone; nothing if not even that fits.
void Avanzamento::mostra(double parte, int64_t ora) const {
    int percento = static_cast<int>(parte * 100);
    if (percento < 0) percento = 0;
    if (percento > 99) percento = 99;
    const char* esc = consoleStreams().inTerminal ? ", Esc annulla" : "";
    char restante[kTimeLeftSize] = "";
    // A key wait inside the loop, however long, says nothing of the samples still to come.
    const int64_t trascorso = ora - inizio_ - (keyWaitTime() - attese_);
    if (trascorso >= kAttesaStima && parte > 0)
        scriviRestante(static_cast<double>(trascorso) / kSecondo * (1 - parte) / parte, restante);
    char forme[3][kProgressTextSize];
    std::snprintf(forme[0], sizeof forme[0], " (%s%d%%, ancora %s%s)", etichetta_, percento, restante, esc);
    std::snprintf(forme[1], sizeof forme[1], " (%s%d%%%s)", etichetta_, percento, esc);
    std::snprintf(forme[2], sizeof forme[2], " (%s%d%%)", etichetta_, percento);
    const int16_t spazio = progressRoom();
    for (int f = restante[0] != '\0' ? 0 : 1; f < 3; ++f) {
        if (static_cast<int16_t>(std::strlen(forme[f])) <= spazio) {
            showProgress(forme[f]);
            return;
        }
    }
    eraseProgress();
}
