// The sampling loop that both methods run: the abscissas a, a + h, ... up to b, the
// function's value at each, and the method's sums, on one thread or on many.
#pragma once

#include <cstdint>
#include <type_traits>

#include "integration/abscissas.h"
#include "integration/sampling.h"

// Samples in a block of abscissas, evaluated together on one thread: enough for the
// hand-over of a block to cost little against its evaluation.
constexpr int16_t kSamplesPerBlock = 8192;

// What the method does with one sample: y the function's value there, primo true for the
// loop's first sample (the abscissas only grow, so it is the one at a). A reference to a
// callable void(bool, double), like Valutatore.
class Raccoglitore {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, Raccoglitore>) Raccoglitore(F& f)
        : oggetto_(&f),
          chiama_([](void* o, bool primo, double y) { (*static_cast<F*>(o))(primo, y); }),
          blocco_(&consegnaDi<F>) {}
    void operator()(bool primo, double y) const { chiama_(oggetto_, primo, y); }

    // Takes the n values of blocco in order, none of them the loop's first: one call for
    // a whole block, the method's own code inline.
    void consegna(const double* blocco, int16_t n) const { blocco_(oggetto_, blocco, n); }

private:
    template <class F>
    static void consegnaDi(void* o, const double* __restrict blocco, int16_t n) {
        F& raccogli = *static_cast<F*>(o);
        // With blocco apart from everything else, the accumulators can stay in registers.
        for (int16_t i = 0; i < n; ++i) raccogli(false, blocco[i]);
    }

    void* oggetto_;
    void (*chiama_)(void*, bool, double);
    void (*blocco_)(void*, const double*, int16_t);
};

// Blocks in flight for each worker: the one it evaluates and one more, done or waiting.
constexpr int16_t kBlocchiPerThread = 2;
// Blocks that a loop takes on the calling thread before it decides, timing the last: a
// shorter loop never starts a thread (the start of the threads costs more than they save
// below 10000 to 20000 samples).
constexpr int16_t kBlocchiDiProva = 4;
// The calling thread's own work for a sample with threads (the method's sums, the
// hand-over of the blocks), in ns with room for a busy machine: 4 to 5 ns measured. A loop
// gives the workers no more than one for every kCostoPerLavoratore ns that a sample costs,
// timed on one of its first blocks: more would only wait for the calling thread. A formula
// cheaper than two of these keeps the single loop.
constexpr int64_t kCostoPerLavoratore = 8;

// The threads that evaluate the samples of the loops from now on: 1 (the start) keeps
// the single loop, where valuta is called only on the calling thread. With more, valuta
// may be called on up to that many other threads at once and must be safe for that; on
// those threads it reports to a recording sink, never to the loop's own.
void impostaThread(int16_t n);
int16_t threadImpostati();

// The workers for the rest of a loop from ind on, when a sample costs `costo` ns: no more
// than the threads set, than the blocks left, nor than one for every kCostoPerLavoratore
// ns. Below 2 the loop goes on alone.
int16_t lavoratori(double ind, double b, double h, int64_t costo);

// Calls raccogli(primo, valuta(ind, s)) for every abscissa ind from a, each the one before
// moved on by prossimaAscissa, while it is not greater than b; in the order of the
// abscissas, on the calling thread, with the progress shown as it goes; campioni counts
// the samples. False when the user has cancelled the loop, which then ends at once: Esc
// while it runs, or Esc at the key wait of a calculation error reported to s (s.fermata()).
// Whatever a sample reports reaches s on the calling thread at the point where the single
// loop takes that sample: a worker's reports are kept and replayed to s there, so a sample
// is evaluated once (but for the rare one whose reports a worker could not keep, which the
// calling thread evaluates again). The workers, their blocks and their threads live as long as the call, and
// where memory or threads run short the loop goes on with fewer workers, or alone; two
// loops may run at once.
//
// While other threads run valuta they read its callable, which lives in some caller's
// frame: what raccogli writes at every sample must not share a cache line with it, or
// every sample costs them a cache miss. kRigaCache-aligned accumulators of a full line
// keep it apart.
bool campiona(Valutatore valuta, Segnalazioni& s, double a, double b, double h, Raccoglitore raccogli,
              int64_t& campioni);

// The accumulators of a method, on a cache line of their own.
constexpr int16_t kRigaCache = 64;
