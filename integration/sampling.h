// What the two integration methods share: where the function's values come from, the
// progress shown while a long sampling loop runs, and the comparison with the value the
// user knows.
#pragma once

#include <cstdint>
#include <type_traits>

#include "console/formula.h"
#include "evaluator/reports.h"
#include "platform/console.h"

// The value of the formula at one abscissa: fxPiano over the formula in the program, any
// other function of x in the tests and benchmarks. A reference to a callable
// double(double, Segnalazioni&), which reports to the sink it is given, or double(double),
// which has nothing to report; it neither copies nor owns it: the callable outlives every
// loop that is given it.
class Valutatore {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, Valutatore>) Valutatore(F& f)
        : oggetto_(&f),
          chiama_([](void* o, double x, Segnalazioni& s) { return valutaDi(*static_cast<F*>(o), x, s); }),
          blocco_(&registraDi<F>) {}
    double operator()(double x, Segnalazioni& s) const { return chiama_(oggetto_, x, s); }

    // For a worker: puts in place of each of the n abscissas of blocco the function's
    // value there, its reports kept by registro. Returns how many it evaluated: n, or the
    // sample at which registro could keep no more, where the block ends. One call for the
    // whole block: the callable's own code runs inline, with no call through a pointer at
    // every sample.
    int16_t registra(double* blocco, int16_t n, SegnalazioniRegistrate& registro) const {
        return blocco_(oggetto_, blocco, n, registro);
    }

private:
    template <class F>
    static double valutaDi(F& valuta, double x, Segnalazioni& s) {
        if constexpr (std::is_invocable_v<F&, double, Segnalazioni&>)
            return valuta(x, s);
        else
            return valuta(x);
    }

    template <class F>
    static int16_t registraDi(void* o, double* blocco, int16_t n, SegnalazioniRegistrate& registro) {
        F& valuta = *static_cast<F*>(o);
        registro.inizia();
        for (int16_t i = 0; i < n; ++i) {
            registro.campione(i);
            const double y = valutaDi(valuta, blocco[i], registro);
            if (registro.troncato()) return i;
            blocco[i] = y;
        }
        return n;
    }

    void* oggetto_;
    double (*chiama_)(void*, double, Segnalazioni&);
    int16_t (*blocco_)(void*, double*, int16_t, SegnalazioniRegistrate&);
};

// What a method does with its function's values: the dialog of menu choice 2 or 3 from
// the samples on, its results written and a key awaited.
using Metodo = void (*)(Valutatore valuta, double a, double b, double h, int16_t yesorno, double intT);

// Runs metodo on the values of the formula funzione (length lung), through its plan
// (evaluator/plan.h), with the reports of the dialog.
void integraFormula(Metodo metodo, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h,
                    int16_t yesorno, double intT);

// The monotonic time in ns, the clock of the progress and of the loops' own timing.
int64_t adesso();

// The progress of one sampling loop.
struct Avanzamento {
    uint32_t conta = 0;           // samples counted
    int64_t inizio = 0;           // when the loop began, monotonic ns
    int64_t attese = 0;           // the key waits' time when it began (keyWaitTime)
    int64_t prossimo = 0;         // when the progress is shown next
    int64_t prossimoAscolto = 0;  // when the keyboard is looked at next
};

// Begins the progress of one sampling loop: it is first shown one second from now.
void avviaAvanzamento(Avanzamento& stato);

// Called once a sample; false when the user has cancelled the loop, which then ends at
// once. Every 1024 samples it reads the clock. On a terminal keyboard it looks for Esc a
// few times a second (other keys are thrown away); on a terminal screen, once the loop has
// run for a second, it shows how far ind has come through [a, b], and after a few seconds
// an estimate of the time left, from the time the loop has computed (its key waits left
// out). The console erases the text before anything else is written.
bool avanzamento(double ind, double a, double b, Avanzamento& stato);
// The same at once, without counting: for a loop that calls it every few thousand samples.
bool avanzamentoOra(double ind, double a, double b, Avanzamento& stato);

// The progress names the number of parts from now on, as " (1000 parti: 38%)"; 0, the
// start, names none.
void etichettaAvanzamento(double parti);

// After a cancelled loop: says so and waits for a key, and the main menu comes back.
void annullata();

// With yesorno 1, writes the theoretical value intT and the difference of the integral
// from it, rounded once as a whole (not the rounded integral minus intT).
void scriviConfronto(long double integrale, int16_t yesorno, double intT);
