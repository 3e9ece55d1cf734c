// Whole integrations of (cos(x)^2)+(sen(x)^2) over [0, 1] by both methods, in process, at
// 10^4, 10^5 and 10^6 parts: the methods themselves, handed the program's evaluator or the
// reference one, with the console on /dev/null (not a terminal: no progress, no key
// waits). The time grows linearly with the parts; the peak memory does not grow at all.
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/evaluation.h"
#include "integration/rectangles.h"
#include "integration/trapezoid.h"
#include "reference/evaluation.h"

namespace {

using Metodo = void (*)(Valutatore, double, double, double, int16_t, double);

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void integrate(benchmark::State& state, Metodo metodo, Valutazione f) {
    openQuietConsole();
    const Formula formula("(cos(x)^2)+(sen(x)^2)");
    const auto parts = static_cast<double>(state.range(0));
    const double a = 0, b = 1, h = (b - a) / parts;
    auto valuta = [&](double x) { return f(formula.funzione, formula.lung, x); };
    for (auto _ : state) metodo(valuta, a, b, h, 2, 0.0);
    state.SetComplexityN(state.range(0));
    // About one sample per part and one more.
    state.counters["per_sample"] =
        benchmark::Counter(parts + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes());
}

void registerMethod(const char* name, Metodo metodo) {
    for (const char* side : {"reference", "program"}) {
        const Valutazione f = std::string(side) == "program" ? fx : reference::fx;
        benchmark::RegisterBenchmark((std::string(name) + "/" + side).c_str(), integrate, metodo, f)
            ->Unit(benchmark::kMillisecond)
            ->RangeMultiplier(10)
            ->Range(10000, 1000000)
            ->Complexity(benchmark::oN);
    }
}

}  // namespace

void registerIntegrationBenchmarks() {
    registerMethod("rettangoli", rettangoli);
    registerMethod("trapezi", trapezi);
}
