// The one sampling loop of every method: the nodes it is given, the function's value at
// each, and the method's sums, on one thread or on many, with the same sums, messages and
// key waits on any number of threads.
#pragma once

#include <cstdint>
#include <type_traits>

#include "evaluator/reports.h"
#include "integration/nodes.h"
#include "integration/sampling.h"

// Samples in a block of abscissas, evaluated together on one thread: enough for the
// hand-over of a block to cost little against its evaluation.
constexpr int16_t kSamplesPerBlock = 8192;

// What the method does with one sample: y the function's value there, primo true for the
// loop's first sample. A reference to a callable void(bool, double), like Valutatore.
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

// The accumulators of a method, on a cache line of their own: while other threads run
// valuta they read its callable, which lives in some caller's frame, and what the
// accumulators write at every sample must not share a line with it, or every sample
// costs them a cache miss.
constexpr int16_t kRigaCache = 64;

// Blocks in flight for each worker: the one it evaluates and one more, done or waiting.
constexpr int16_t kBlocksPerThread = 2;
// Blocks that a loop takes on the calling thread before it decides, timing the last: a
// shorter loop never starts a thread (the start of the threads costs more than they save
// below 10000 to 20000 samples).
constexpr int16_t kTrialBlocks = 4;
// The calling thread's own work for a sample with threads (the method's sums, the
// hand-over of the blocks), in ns with room for a busy machine: 4 to 5 ns measured. A loop
// gives the workers no more than one for every kCostoPerLavoratore ns that a sample costs,
// timed on one of its first blocks: more would only wait for the calling thread. A formula
// cheaper than two of these keeps the single loop.
constexpr int64_t kCostoPerLavoratore = 8;

// How a loop runs.
struct Impostazioni {
    // The threads that evaluate its samples. With 1 valuta is called only on the calling
    // thread; with more it may be called on up to that many other threads at once and
    // must be safe for that, and on those threads it reports to a recording sink, never
    // to the loop's own.
    int16_t thread = 1;
    // The number of parts its progress names; 0 names none.
    double parti = 0;
};

// What a loop is given besides its nodes: where the values come from, who hears what the
// samples say, and how it runs.
struct Campionamento {
    Valutatore valuta;
    Segnalazioni& segnalazioni;
    Impostazioni impostazioni;
};

// Calls raccogli(primo, valuta(x, s)) for every node x, in the order of the nodes, on
// the calling thread, with the progress shown as it goes; campioni counts the samples.
// False when the user has cancelled the loop, which then ends at once: Esc while it
// runs, or Esc at the key wait of a calculation error (s.fermata()).
//
// Whatever a sample reports reaches s on the calling thread at the point where the single
// loop takes that sample: a worker's reports are kept and replayed to s there, so a sample
// is evaluated once (but for the rare one whose reports a worker could not keep, which
// the calling thread evaluates again). The workers, their blocks and their threads live
// as long as the call; where memory or threads run short the loop goes on with fewer
// workers, or alone; two loops may run at once.
bool campiona(const Campionamento& c, const Nodi& nodi, Raccoglitore raccogli, int64_t& campioni);
