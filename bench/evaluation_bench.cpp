// The value of each formula at abscissas spread over [0, 1], the time of one sample: the
// plain reference rendering, the program's fx (the text engine) and the compiled plan.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "reference/evaluation.h"

namespace {

// Both ends count as points: 1001 abscissas make 1000 equal steps, so xs[250] is 0.25 and xs[1000]
// is exactly 1.
constexpr int kAbscissas = 1001;

template <class Valuta>
void evaluate(benchmark::State& state, Valuta valuta) {
    openQuietConsole();
    double xs[kAbscissas];
    for (int k = 0; k < kAbscissas; ++k) xs[k] = k / static_cast<double>(kAbscissas - 1);
    int k = 0;
    for (auto _ : state) {
        // Nothing else uses the result, so without DoNotOptimize the compiler could drop the very
        // evaluation being timed.
        benchmark::DoNotOptimize(valuta(xs[k]));
        if (++k == kAbscissas) k = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void evaluateText(benchmark::State& state, Valutazione f, const char* text) {
    const Formula formula(text);
    evaluate(state, [&](double x) { return f(formula.funzione, formula.lung, x); });
}

void evaluatePlan(benchmark::State& state, const char* text) {
    const Formula formula(text);
    Piano piano;
    // Compiled once, before the timed loop, so the plan's time covers evaluation alone. The one
    // sink below also serves the whole run, where fxDelDialogo builds its own at each call.
    compilaPiano(formula.funzione, formula.lung, piano);
    SegnalazioniDialogo dialogo;
    evaluate(state, [&](double x) { return fxPiano(piano, x, dialogo); });
}

}  // namespace

void registerEvaluationBenchmarks() {
    for (const char* text : kBenchFormulas) {
        // main.cpp finds the other sides by replacing "/program" in a run's name, so the three
        // names may differ only in that suffix.
        const std::string name = std::string("fx/") + text;
        benchmark::RegisterBenchmark((name + "/reference").c_str(), evaluateText, reference::fx, text)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark((name + "/program").c_str(), evaluateText, fxDelDialogo, text)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark((name + "/plan").c_str(), evaluatePlan, text)->Unit(benchmark::kNanosecond);
    }
}
