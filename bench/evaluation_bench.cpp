// fx on each formula, at abscissas spread over [0, 1]: the time of one sample.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/evaluation.h"
#include "integration/sampling.h"
#include "reference/evaluation.h"

namespace {

constexpr int kAbscissas = 1001;

void evaluate(benchmark::State& state, Valutazione f, const char* text) {
    openQuietConsole();
    const Formula formula(text);
    double xs[kAbscissas];
    for (int k = 0; k < kAbscissas; ++k) xs[k] = k / static_cast<double>(kAbscissas - 1);
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(formula.funzione, formula.lung, xs[k]));
        if (++k == kAbscissas) k = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

void registerEvaluationBenchmarks() {
    for (const char* text : kBenchFormulas) {
        benchmark::RegisterBenchmark((std::string("fx/reference/") + text).c_str(), evaluate, reference::fx, text)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark((std::string("fx/program/") + text).c_str(), evaluate, fx, text)
            ->Unit(benchmark::kNanosecond);
    }
}
