// Whole integrations of (cos(x)^2)+(sen(x)^2) over [0, 1] by both methods, in process and
// without output, at 10^4, 10^5 and 10^6 parts: the time grows linearly with the parts
// and the peak memory does not grow at all.
#include <sys/resource.h>

#include <string>
#include <benchmark/benchmark.h>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "bench/reference/evaluation.h"
#include "bench/sampling_loops.h"
#include "evaluator/evaluation.h"

namespace {

using Method = double (*)(Evaluator, const char (&)[kFormulaSize], int16_t, double, double, double);

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void integrate(benchmark::State& state, Method method, Evaluator f) {
    openQuietConsole();
    const Formula formula("(cos(x)^2)+(sen(x)^2)");
    const auto parts = static_cast<double>(state.range(0));
    const double a = 0, b = 1, h = (b - a) / parts;
    for (auto _ : state) benchmark::DoNotOptimize(method(f, formula.funzione, formula.lung, a, b, h));
    state.SetComplexityN(state.range(0));
    // One sample per part and one more.
    state.counters["sample"] = benchmark::Counter(parts + 1, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes());
}

void registerMethod(const char* name, Method method) {
    for (const char* side : {"reference", "program"}) {
        const Evaluator f = std::string(side) == "program" ? fx : reference::fx;
        benchmark::RegisterBenchmark((std::string(name) + "/" + side).c_str(), integrate, method, f)
            ->Unit(benchmark::kMillisecond)
            ->RangeMultiplier(10)
            ->Range(10000, 1000000)
            ->Complexity(benchmark::oN);
    }
}

}  // namespace

void registerIntegrationBenchmarks() {
    registerMethod("rettangoli", sommaRettangoli);
    registerMethod("trapezi", sommaTrapezi);
}
