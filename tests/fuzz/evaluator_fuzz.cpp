// Fuzz target: the evaluator, on every formula that the entry rules let through.
//
// Each byte names a token (byte mod 24 + 1), appended and judged as the entry loop does,
// refused tokens taken back. At the end of the bytes an unfinished formula is closed with
// as many ")" as it has open groups and finished; when the finish is still refused the
// input is skipped. The formula is then evaluated at a few abscissas, and the buffer it
// was handed must come back unchanged; its compiled plan must give the same bits and write
// the same bytes on both streams (merged, so that their order counts too). The console is
// not a terminal: key waits take nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "entry/entry_loop.h"
#include "entry/entry_screen.h"
#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "evaluator/primitives.h"
#include "integration/dialog_reports.h"
#include "platform/console.h"
#include "support/formula.h"

namespace {

// The reports reach the console at once, as in the dialog.
SegnalazioniDialogo dialogo;

constexpr int16_t kParentesiChiusa = 22;

// One turn of the entry loop; true when the finish token has been accepted.
bool inserisci(Formula& f, int16_t code) {
    if (aggiungiElemento(f.funzione, f.lung, code, f.ParOpen, f.ParClos).risultato == Aggiunta::fineAccettata)
        return true;
    if (f.lung < 0 || f.lung > kFormulaSize) std::abort();
    return false;
}

bool costruisci(Formula& f, const uint8_t* data, size_t size) {
    azzVet(f.funzione);
    for (size_t k = 0; k < size; ++k)
        if (inserisci(f, static_cast<int16_t>(data[k] % kUltimoCodice + kPrimoCodice))) return true;
    // Close what is open; a ")" that is refused (after an operator, say) ends the trying.
    while (f.ParOpen > f.ParClos) {
        int16_t before = f.ParClos;
        inserisci(f, kParentesiChiusa);
        if (f.ParClos == before) break;
    }
    return inserisci(f, kTermina);
}

std::FILE* sink() {
    static std::FILE* devNull = std::fopen("/dev/null", "r+");
    if (devNull == nullptr) std::abort();
    return devNull;
}

// Both streams of one evaluation, in the order written.
template <class Valuta>
double scritto(Valuta valuta, char*& testo, size_t& lunghezza) {
    std::FILE* out = open_memstream(&testo, &lunghezza);
    if (out == nullptr) std::abort();
    consoleOpen(ConsoleStreams{sink(), out, out, false, false, false});
    const double valore = valuta();
    consoleOpen(ConsoleStreams{sink(), sink(), sink(), false, false, false});
    std::fclose(out);
    return valore;
}

// The plan against fx at x: the same bits, the same bytes.
void confronta(const Formula& f, const Piano& piano, double x) {
    char *testoFx = nullptr, *testoPiano = nullptr;
    size_t lunghezzaFx = 0, lunghezzaPiano = 0;
    const double a = scritto([&] { return fx(f.funzione, f.lung, x, dialogo); }, testoFx, lunghezzaFx);
    const double b = scritto([&] { return fxPiano(piano, x, dialogo); }, testoPiano, lunghezzaPiano);
    const bool uguali = std::memcmp(&a, &b, sizeof a) == 0 && lunghezzaFx == lunghezzaPiano &&
                        std::memcmp(testoFx, testoPiano, lunghezzaFx) == 0;
    std::free(testoFx);
    std::free(testoPiano);
    if (!uguali) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    consoleOpen(ConsoleStreams{sink(), sink(), sink(), false, false, false});
    Formula f;
    if (!costruisci(f, data, size)) return -1;  // unfinished: not added to the corpus
    if (f.ParOpen != f.ParClos || f.lung < 1) std::abort();

    char before[kFormulaSize];
    std::memcpy(before, f.funzione, sizeof before);
    Piano piano;
    compilaPiano(f.funzione, f.lung, piano);
    static constexpr double kAscisse[] = {0.0, -0.0, 1.0, -1.0, 0.5, -2.75, 3.0, 100.0, 1e-7, -99999999.95, 1e9};
    for (double x : kAscisse) {
        confronta(f, piano, x);
        if (std::memcmp(before, f.funzione, sizeof before) != 0) std::abort();
    }
    return 0;
}
