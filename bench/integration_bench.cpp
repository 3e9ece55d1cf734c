// Whole integrations, in process, with the console on /dev/null (not a terminal: no
// progress, no key waits): the methods themselves, handed the reference evaluator, the
// program's fx or the compiled plan. (cos(x)^2)+(sen(x)^2) over [0, 1] by both methods at
// 10^4, 10^5 and 10^6 parts: the time grows linearly with the parts, the peak memory not
// at all. Then the trapezoid rule at 10^6 parts on every formula, fx against the plan.
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "integration/dialog_methods.h"
#include "integration/rectangles.h"
#include "integration/trapezoid.h"
#include "reference/evaluation.h"

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// side: "reference", "program" (fx) or "plan".
void integrate(benchmark::State& state, SceltaDelDialogo metodo, const std::string& side, const char* text) {
    openQuietConsole();
    const Formula formula(text);
    Piano piano;
    compilaPiano(formula.funzione, formula.lung, piano);
    const Valutazione f = side == "reference" ? reference::fx : fxDelDialogo;
    auto testo = [&](double x) { return f(formula.funzione, formula.lung, x); };
    auto compilato = [&](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
    const auto parts = static_cast<double>(state.range(0));
    const double a = 0, b = 1, h = (b - a) / parts;
    const RisposteIntegrazione risposte{{a, b, h}, 2, 0.0};
    for (auto _ : state) {
        if (side == "plan")
            metodo(compilato, risposte, 1);
        else
            metodo(testo, risposte, 1);
    }
    state.SetComplexityN(state.range(0));
    // About one sample per part and one more.
    state.counters["per_sample"] =
        benchmark::Counter(parts + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes());
}

void registerMethod(const char* name, SceltaDelDialogo metodo) {
    for (const char* side : {"reference", "program", "plan"}) {
        benchmark::RegisterBenchmark((std::string(name) + "/" + side).c_str(), integrate, metodo, side,
                                     "(cos(x)^2)+(sen(x)^2)")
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
    const SceltaDelDialogo trapezio = trapezi;
    for (const char* text : kBenchFormulas)
        for (const char* side : {"program", "plan"})
            benchmark::RegisterBenchmark((std::string("trapezi_1e6/") + text + "/" + side).c_str(), integrate,
                                         trapezio, side, text)
                ->Unit(benchmark::kMillisecond)
                ->Arg(1000000);
}
