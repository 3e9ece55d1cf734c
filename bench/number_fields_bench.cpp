// The number field alone. Writing one (trasNS) and reading one back (Cifra) on the values a
// formula like (cos(x)^2)+(sen(x)^2) carries over [0, 1]. Then the value a field reads back
// as, with the test of whether a field carries it, on the values the fields of the
// benchmark's formulas carry over [0, 1], in the order their plans meet them: the plain
// rendering (snprintf "%.9g" and strtod), the text engine's field written and read, and
// the plan's inCampo; beside them fuoriCampo and valoreCampo, the exact path that inCampo
// falls back on. Each in throughput (the calls independent of each other) and in latency
// (each call's value waits for the one before: the next value has the last one's result
// minus itself added, which adds a subtraction and an addition to the chain).
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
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

// The values the fields of x, sen(x), 2^(x+1), ln(x+1), rad(x), (cos(x)^2)+(sen(x)^2) and
// ((sen(x)^2)+(cos(x)^3))*(ln(x+2)-rad(x+1))/(x+4) carry at abscissas over [0, 1], step by
// step, each read back before the next step uses it (in double: close enough to the
// program's values for a benchmark).
std::vector<double> formulaFieldValues() {
    std::vector<double> v;
    auto field = [&v](double y) {
        v.push_back(y);
        return valoreCampo(y);
    };
    for (int k = 0; k < kValues; ++k) {
        const double x = k / static_cast<double>(kValues - 1);
        field(x);
        field(std::sin(x));
        field(std::pow(2, field(x + 1)));
        field(std::log(x + 1));
        field(std::pow(x, 0.5));
        const double c = field(std::cos(x)), s = field(std::sin(x));
        field(field(c * c) + field(s * s));
        const double s2 = field(std::pow(field(std::sin(x)), 2)), c3 = field(std::pow(field(std::cos(x)), 3));
        const double somma = field(s2 + c3);
        const double differenza = field(field(std::log(x + 2)) - field(std::pow(x + 1, 0.5)));
        field(somma * differenza / field(x + 4));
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

// The field's value for the plan, each side's way; false when no field carries num.
bool plain(double num, double& valore) {
    if (reference::fuoriCampo(num) == 1) return false;
    char studio[kWorkSize];
    std::memset(studio, ' ', sizeof studio);
    reference::trasNS(*reinterpret_cast<char(*)[kFieldSize]>(studio), num);
    int16_t aus = 0;
    valore = reference::Cifra(studio, 0, aus);
    return true;
}

bool writtenAndRead(double num, double& valore) {
    if (fuoriCampo(num) == 1) return false;
    char studio[kWorkSize];
    std::memset(studio, ' ', sizeof studio);
    trasNS(studio, kFieldSize, num);
    int16_t aus = 0;
    valore = Cifra(studio, 0, aus);
    return true;
}

bool exact(double num, double& valore) {
    if (fuoriCampo(num) == 1) return false;
    valore = valoreCampo(num);
    return true;
}

bool plan(double num, double& valore) { return inCampo(num, valore); }

// The loop and the chain alone: the value handed back as it came, what every figure above
// includes of the harness.
bool harness(double num, double& valore) {
    valore = num;
    return true;
}

template <bool (*Field)(double, double&)>
void throughput(benchmark::State& state) {
    const std::vector<double> v = formulaFieldValues();
    const std::size_t n = v.size();
    std::size_t k = 0;
    for (auto _ : state) {
        double valore = 0;
        benchmark::DoNotOptimize(Field(v[k], valore));
        benchmark::DoNotOptimize(valore);
        if (++k == n) k = 0;
    }
}

template <bool (*Field)(double, double&)>
void latency(benchmark::State& state) {
    const std::vector<double> v = formulaFieldValues();
    const std::size_t n = v.size();
    std::size_t k = 0;
    double valore = 0;
    for (auto _ : state) {
        // valore - valore is 0 (every value here is finite), but only once valore is known.
        if (!Field(v[k] + (valore - valore), valore)) std::abort();
        if (++k == n) k = 0;
    }
    benchmark::DoNotOptimize(valore);
}

}  // namespace

void registerNumberFieldBenchmarks() {
    benchmark::RegisterBenchmark("trasNS/reference", write<reference::trasNS>);
    benchmark::RegisterBenchmark("trasNS/program", write<writeProgram>);
    benchmark::RegisterBenchmark("Cifra/reference", read<reference::Cifra>);
    benchmark::RegisterBenchmark("Cifra/program", read<Cifra>);
    benchmark::RegisterBenchmark("field/throughput/reference", throughput<plain>);
    benchmark::RegisterBenchmark("field/throughput/program", throughput<writtenAndRead>);
    benchmark::RegisterBenchmark("field/throughput/plan", throughput<plan>);
    benchmark::RegisterBenchmark("valoreCampo/throughput", throughput<exact>);
    benchmark::RegisterBenchmark("field/latency/reference", latency<plain>);
    benchmark::RegisterBenchmark("field/latency/program", latency<writtenAndRead>);
    benchmark::RegisterBenchmark("field/latency/plan", latency<plan>);
    benchmark::RegisterBenchmark("valoreCampo/latency", latency<exact>);
    benchmark::RegisterBenchmark("field/throughput/harness", throughput<harness>);
    benchmark::RegisterBenchmark("field/latency/harness", latency<harness>);
}
