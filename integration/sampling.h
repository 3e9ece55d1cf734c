// What every sampling loop shares: where the function's values come from, and the
// progress shown while a long loop runs.
#pragma once

#include <cstdint>
#include <type_traits>

#include "console/number_format.h"
#include "evaluator/reports.h"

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

// The monotonic time in ns, the clock of the progress and of the loops' own timing.
int64_t adesso();

// The text before the share of a progress: a number of parts and " parti: ".
constexpr int kLabelSize = kNumberTextSize + 8;

// The progress of one sampling loop: begun when it is made, it is first shown one second
// later. The console erases the text before anything else is written.
class Avanzamento {
public:
    // parti: the number of parts the text names, as " (1000 parti: 38%)"; 0 names none.
    explicit Avanzamento(double parti);

    // Called once a sample: true every 1024 samples, when ora is due.
    bool campione() { return ++conta_ % kOgniCampioni == 0; }
    // False when the user has cancelled the loop, which then ends at once. On a terminal
    // keyboard it looks for Esc a few times a second (other keys are thrown away); on a
    // terminal screen, once the loop has run for a second, it shows how far ind has come
    // through [a, b], and after a few seconds an estimate of the time left, from the time
    // the loop has computed (its key waits left out).
    bool ora(double ind, double a, double b);

private:
    static constexpr uint32_t kOgniCampioni = 1024;  // samples between two readings of the clock

    void mostra(double parte, int64_t ora) const;

    uint32_t conta_ = 0;           // samples counted
    int64_t inizio_ = 0;           // when the loop began, monotonic ns
    int64_t attese_ = 0;           // the key waits' time when it began (keyWaitTime)
    int64_t prossimo_ = 0;         // when the progress is shown next
    int64_t prossimoAscolto_ = 0;  // when the keyboard is looked at next
    char etichetta_[kLabelSize] = "";
};
