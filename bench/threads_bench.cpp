// The trapezoid rule as the program runs it (the compiled plan) on 1, 2, 4, 8 and every
// usable core, in process, with the console on /dev/null: wall time (the speed-up) and the CPU time of the whole
// process (what the threads cost beyond the single loop). 10^7 parts run by default; the 10^8-part runs, minutes of
// them in all, only when a filter names them (see main.cpp).
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <set>
#include <string>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/plan.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "platform/threads.h"

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void integrate(benchmark::State& state, const char* text) {
    openQuietConsole();
    const Formula formula(text);
    const auto parts = static_cast<double>(state.range(0));
    const double a = 0, b = 1, h = (b - a) / parts;
    Piano piano;
    compilaPiano(formula.funzione, formula.lung, piano);
    auto valuta = [&piano](double x) { return fxPiano(piano, x); };
    impostaThread(static_cast<int16_t>(state.range(1)));
    for (auto _ : state) trapezi(valuta, a, b, h, 2, 0.0);
    impostaThread(1);
    state.counters["per_sample"] =
        benchmark::Counter(parts + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes());
}

}  // namespace

void registerThreadBenchmarks() {
    std::set<int64_t> counts = {1, 2, 4, 8, usableCores()};
    for (const char* text : {"x", "(cos(x)^2)+(sen(x)^2)"}) {
        for (int64_t parts : {10000000, 100000000}) {
            for (int64_t n : counts) {
                benchmark::RegisterBenchmark((std::string("threads/trapezi/") + text).c_str(), integrate, text)
                    ->Args({parts, n})
                    ->ArgNames({"parts", "threads"})
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->UseRealTime()
                    ->MeasureProcessCPUTime();
            }
        }
    }
}
