// The number field alone: writing one (trasNS) and reading one back (Cifra), on the
// values a formula like (cos(x)^2)+(sen(x)^2) carries over [0, 1]; and the value a field
// reads back as, written and read by the program against computed by valoreCampo for the
// plan.
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "evaluator/number_fields.h"
#include "reference/number_fields.h"

namespace {

constexpr int kValues = 1024;

std::vector<double> values() {
    std::vector<double> v;
    for (int k = 0; k < kValues; ++k) {
        const double x = k / static_cast<double>(kValues - 1);
        // Even k give cos(x), odd k sin(x)^2: k = 0 gives 1, and k = 1023, where x is 1, about
        // 0.708.
        v.push_back(k % 2 == 0 ? std::cos(x) : std::sin(x) * std::sin(x));
    }
    return v;
}

template <void (*Write)(char (&)[kFieldSize], double)>
void write(benchmark::State& state) {
    const std::vector<double> v = values();
    char field[kFieldSize];
    int k = 0;
    for (auto _ : state) {
        Write(field, v[k]);
        benchmark::DoNotOptimize(field);
        if (++k == kValues) k = 0;
    }
}

template <double (*Read)(const char (&)[kWorkSize], int16_t, int16_t&)>
void read(benchmark::State& state) {
    const std::vector<double> v = values();
    // The texts are prepared before the timed loop, and by the reference writer for either reader,
    // so both sides parse the same characters.
    std::vector<std::array<char, kWorkSize>> texts(kValues);
    for (int k = 0; k < kValues; ++k) {
        texts[k].fill(' ');
        char field[kFieldSize];
        reference::trasNS(field, v[k]);
        for (int16_t p = 0; p < kFieldSize; ++p) texts[k][p] = field[p];
        // The '+' stands right behind the field, with blanks after it, as an operator follows a
        // number inside a formula.
        texts[k][kFieldSize] = '+';
    }
    int k = 0;
    int16_t aus = 0;
    for (auto _ : state) {
        // data() gives a plain char pointer, while Read takes a reference to an array of
        // kWorkSize; the cast supplies that type without a copy inside the timing.
        const auto& text = *reinterpret_cast<const char(*)[kWorkSize]>(texts[k].data());
        benchmark::DoNotOptimize(Read(text, 0, aus));
        if (++k == kValues) k = 0;
    }
}

// trasNS is also called with three arguments below; this wrapper fixes the two-argument form under
// the exact signature that write takes.
void writeProgram(char (&f)[kFieldSize], double v) { trasNS(f, v); }

void writeAndRead(benchmark::State& state) {
    const std::vector<double> v = values();
    char studio[kWorkSize];
    std::memset(studio, ' ', sizeof studio);
    int k = 0;
    int16_t aus = 0;
    for (auto _ : state) {
        trasNS(studio, kFieldSize, v[k]);
        benchmark::DoNotOptimize(Cifra(studio, 0, aus));
        if (++k == kValues) k = 0;
    }
}

void readBackValue(benchmark::State& state) {
    const std::vector<double> v = values();
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(valoreCampo(v[k]));
        if (++k == kValues) k = 0;
    }
}

}  // namespace

void registerNumberFieldBenchmarks() {
    benchmark::RegisterBenchmark("trasNS/reference", write<reference::trasNS>);
    benchmark::RegisterBenchmark("trasNS/program", write<writeProgram>);
    benchmark::RegisterBenchmark("Cifra/reference", read<reference::Cifra>);
    benchmark::RegisterBenchmark("Cifra/program", read<Cifra>);
    // These two runs time two routes to one value: the field written and reread, against the
    // direct computation. With no reference run, the table in main.cpp prints "-" in that column
    // and in its ratios.
    benchmark::RegisterBenchmark("valoreCampo/program", writeAndRead);
    benchmark::RegisterBenchmark("valoreCampo/plan", readBackValue);
}
