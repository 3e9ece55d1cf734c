// What the two integration methods share: where the function's values come from, the
// progress shown while a long sampling loop runs, and the comparison with the value the
// user knows.
#pragma once

#include <cstdint>
#include <type_traits>

#include "console/formula.h"
#include "platform/console.h"

// The value of the formula at one abscissa: fx over the formula in the program, any other
// function of x in the tests and benchmarks. A reference to a callable double(double),
// which it neither copies nor owns: the callable outlives every loop that is given it.
class Valutatore {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, Valutatore>) Valutatore(F& f)
        : oggetto_(&f),
          chiama_([](void* o, double x) { return (*static_cast<F*>(o))(x); }),
          blocco_(&valutaMutoDi<F>) {}
    double operator()(double x) const { return chiama_(oggetto_, x); }

    // For a thread that runs muted: puts in place of each of the n abscissas of blocco the
    // function's value there, except where the evaluation asked for the console. Those keep
    // their abscissa, and their positions go to richieste in order; it returns how many.
    // One call for the whole block: the callable's own code runs inline, with no call
    // through a pointer at every sample.
    int16_t valutaMuto(double* blocco, int16_t n, int16_t* richieste) const {
        return blocco_(oggetto_, blocco, n, richieste);
    }

private:
    template <class F>
    static int16_t valutaMutoDi(void* o, double* blocco, int16_t n, int16_t* richieste) {
        F& valuta = *static_cast<F*>(o);
        int16_t chieste = 0;
        for (int16_t i = 0; i < n; ++i) {
            const double y = valuta(blocco[i]);
            if (takeMutedRequest())
                richieste[chieste++] = i;
            else
                blocco[i] = y;
        }
        return chieste;
    }

    void* oggetto_;
    double (*chiama_)(void*, double);
    int16_t (*blocco_)(void*, double*, int16_t, int16_t*);
};

// The monotonic time in ns, the clock of the progress and of the loops' own timing.
int64_t adesso();

// Begins the progress of one sampling loop: conta counts the samples, prossimo is the
// monotonic time (ns) at which progress is first shown, one second from now.
void avviaAvanzamento(uint32_t& conta, int64_t& prossimo);

// Called once a sample; false when the user has cancelled the loop, which then ends at
// once. Every 1024 samples it reads the clock. On a terminal keyboard it looks for Esc a
// few times a second (other keys are thrown away); on a terminal screen, once the loop has
// run for a second, it shows how far ind has come through [a, b], and after a few seconds
// an estimate of the time left. The console erases the text before anything else is
// written.
bool avanzamento(double ind, double a, double b, uint32_t& conta, int64_t& prossimo);
// The same at once, without counting: for a loop that calls it every few thousand samples.
bool avanzamentoOra(double ind, double a, double b, int64_t& prossimo);

// The progress names the number of parts from now on, as " (1000 parti: 38%)"; 0, the
// start, names none.
void etichettaAvanzamento(double parti);

// After a cancelled loop: says so and waits for a key, and the main menu comes back.
void annullata();

// With yesorno 1, writes the theoretical value intT and the difference of the integral
// from it, rounded once as a whole (not the rounded integral minus intT).
void scriviConfronto(long double integrale, int16_t yesorno, double intT);
