// The trapezoid rule as the program runs it (the compiled plan) on 2, 4, 8 and every usable
// core against one thread, in process, with the console on /dev/null: the dialog's, and
// the command line's at the nodes a + k·h and by the midpoint rule, which the same loop
// takes. The machine's speed
// drifts from second to second on a shared host, so each benchmark takes its runs in
// pairs, N threads then one thread, and reports the medians of the pairs' ratios: the
// speed-up (wall time), the CPU time of the whole process against one thread's, and the
// same CPU ratio for N plain evaluation loops that share nothing, started side by side:
// what N busy cores cost this machine, with no hand-over of samples at all.
//
// Five pairs each. 10^7 parts run by default; the 10^8-part runs, a quarter of an hour in
// all, only when a filter names them (see main.cpp).
#include <sys/resource.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_console.h"
#include "bench/formula.h"
#include "evaluator/plan.h"
#include "integration/methods.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "platform/threads.h"

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Times {
    double wall, cpu;
};

template <class F>
Times timed(F&& run) {
    const double wall = seconds(CLOCK_MONOTONIC), cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
    run();
    return {seconds(CLOCK_MONOTONIC) - wall, seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What is integrated: the dialog's trapezoid rule, or a method of the command line's on
// the nodes it takes there.
struct Integration {
    const char* name;
    const Metodo* method;  // nullptr: the dialog's
    TipoNodi nodes;
};
const Integration kIntegrations[] = {
    {"trapezi", nullptr, TipoNodi::accumulati},
    {"trapezi-esatti", &kTrapezi, TipoNodi::esatti},
    {"puntomedio", metodoDi("puntomedio"), TipoNodi::puntiMedi},
};

// The integration on `threads` threads.
Times integration(const Integration& what, const Piano& piano, double parts, int16_t threads) {
    const Intervallo interval{0, 1, 1 / parts};
    auto valuta = [&piano](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
    if (what.method == nullptr) return timed([&] { trapezi(valuta, {interval, 2, 0.0}, threads); });
    return timed([&] {
        SegnalazioniContate counts;
        RisultatoMetodo result;
        integra(*what.method, {valuta, counts, {threads, 0}}, Nodi(what.nodes, interval, parts), nullptr, result);
        benchmark::DoNotOptimize(result.valori[0]);
    });
}

// `threads` loops side by side, each evaluating its share of the samples and summing them.
Times separateLoops(const Piano& piano, double parts, int16_t threads) {
    return timed([&] {
        std::vector<std::thread> loops;
        for (int16_t k = 0; k < threads; ++k) {
            loops.emplace_back([&piano, parts, threads, k] {
                prepareWorker();
                const double h = 1 / parts;
                double sum = 0;
                SegnalazioniRegistrate registro;
                for (double x = k * h; x <= 1; x += threads * h) sum += fxPiano(piano, x, registro);
                benchmark::DoNotOptimize(sum);
            });
        }
        for (std::thread& loop : loops) loop.join();
    });
}

void pairs(benchmark::State& state, const Integration* what, const char* text) {
    openQuietConsole();
    const Formula formula(text);
    Piano piano;
    compilaPiano(formula.funzione, formula.lung, piano);
    const auto parts = static_cast<double>(state.range(0));
    const auto threads = static_cast<int16_t>(state.range(1));
    constexpr int count = 5;
    // The plain loops only measure the machine: a few seconds of them are enough.
    const double loopParts = parts < 2e7 ? parts : 2e7;
    std::vector<double> walls, speedUps, cpuRatios, machineRatios;
    for (auto _ : state) {
        for (int k = 0; k < count; ++k) {
            const Times many = integration(*what, piano, parts, threads), one = integration(*what, piano, parts, 1);
            const Times side = separateLoops(piano, loopParts, threads), alone = separateLoops(piano, loopParts, 1);
            walls.push_back(many.wall);
            speedUps.push_back(one.wall / many.wall);
            cpuRatios.push_back(many.cpu / one.cpu);
            machineRatios.push_back(side.cpu / alone.cpu);
        }
        state.SetIterationTime(median(walls));
    }
    state.counters["speed_up"] = median(speedUps);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["machine_cpu_ratio"] = median(machineRatios);
    state.counters["peak_kB"] = static_cast<double>(peakKilobytes());
}

}  // namespace

void registerThreadBenchmarks() {
    // The dialog's loop on both formulas and every count; the command line's nodes on the
    // costly formula and every core.
    const std::set<int64_t> counts = {2, 4, 8, usableCores()}, all = {usableCores()};
    for (const Integration& what : kIntegrations) {
        const bool dialog = what.method == nullptr;
        for (const char* text : {"x", "(cos(x)^2)+(sen(x)^2)"}) {
            if (!dialog && text[0] == 'x') continue;
            for (int64_t parts : {10000000, 100000000}) {
                for (int64_t n : dialog ? counts : all) {
                    if (n < 2) continue;
                    benchmark::RegisterBenchmark((std::string("threads/") + what.name + "/" + text).c_str(), pairs,
                                                 &what, text)
                        ->Args({parts, n})
                        ->ArgNames({"parts", "threads"})
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1)
                        ->UseManualTime();
                }
            }
        }
    }
}
