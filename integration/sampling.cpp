#include "integration/sampling.h"

#include <cstdio>
#include <ctime>

#include "console/number_format.h"
#include "platform/console.h"

namespace {

constexpr int64_t kAttesa = 1000000000;     // a loop shorter than this shows nothing
constexpr int64_t kIntervallo = 250000000;  // between two refreshes
constexpr uint32_t kOgniCampioni = 1024;    // samples between two readings of the clock

int64_t adesso() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

void avviaAvanzamento(uint32_t& conta, int64_t& prossimo) {
    conta = 0;
    prossimo = adesso() + kAttesa;
}

void avanzamento(double ind, double a, double b, uint32_t& conta, int64_t& prossimo) {
    if (++conta % kOgniCampioni != 0) return;
    avanzamentoOra(ind, a, b, prossimo);
}

void avanzamentoOra(double ind, double a, double b, int64_t& prossimo) {
    if (!consoleStreams().outTerminal) return;
    int64_t ora = adesso();
    if (ora < prossimo) return;
    prossimo = ora + kIntervallo;
    long double parte = (static_cast<long double>(ind) - a) / (static_cast<long double>(b) - a);
    int percento = static_cast<int>(parte * 100);
    if (percento < 0) percento = 0;
    if (percento > 99) percento = 99;
    // Written at the end of the summary line: short, so that it never wraps.
    char testo[8];
    static_assert(sizeof testo >= sizeof " (99%)");
    std::snprintf(testo, sizeof testo, " (%d%%)", percento);
    showProgress(testo);
}

void scriviConfronto(long double integrale, int16_t yesorno, double intT) {
    if (yesorno != 1) return;
    writeText("\n\nIntegrale inserito dall'utente =");
    writeDouble(intT);
    writeText("\n\nErrore Riscontrato =");
    writeDouble(static_cast<double>(integrale - intT));
}
