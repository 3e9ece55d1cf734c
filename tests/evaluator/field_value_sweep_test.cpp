// inCampo, the plan's value of a field, against fuoriCampo and valoreCampo, the exact
// integer arithmetic it stands for, where a fast rounding could part from them: next to
// every point where the value of a field jumps (the last digit a field keeps changes),
// around every threshold where the nine-digit rounding reaches the next power of ten and
// around every power of two (where the binary exponent, which picks the row, changes);
// its division by a power of ten for every quotient it can meet; and random values of
// every kind (the values a field carries, short decimals, abscissas added up step by step,
// bit patterns of every exponent).
//
// The jumps are many: 1,783,999,973 in the rows of both signs, three doubles each. By
// default a subset of every row is taken, 4.4 million jumps: its first and last ones and
// an even spread between them. NEWTON_SWEEP_FULL=1 takes every jump, and 10^8 random
// values, on every core (three minutes on 15 cores):
//
//     NEWTON_SWEEP_FULL=1 build/default/tests/evaluator_tests --gtest_filter='FieldValueSweep.*'
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "evaluator/number_fields.h"

namespace {

bool tutto() {
    const char* full = std::getenv("NEWTON_SWEEP_FULL");
    return full != nullptr && std::string(full) == "1";
}

bool stessiBit(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Calls lavora(f, fili) on fili threads, f from 0 to fili - 1: every core in the full
// sweep, one thread otherwise.
template <class F>
void inParallelo(F lavora) {
    const unsigned fili = tutto() ? std::max(1u, std::thread::hardware_concurrency()) : 1;
    std::vector<std::thread> altri;
    for (unsigned f = 1; f < fili; ++f) altri.emplace_back(lavora, f, fili);
    lavora(0u, fili);
    for (std::thread& t : altri) t.join();
}

// inCampo(v) as fuoriCampo(v) and valoreCampo(v) have it.
bool concorda(double v) {
    double valore = 0;
    const bool dentro = inCampo(v, valore);
    if (dentro != (fuoriCampo(v) == 0)) return false;
    return !dentro || stessiBit(valore, valoreCampo(v));
}

::testing::AssertionResult concordaSegni(double v) {
    for (double w : {v, -v})
        if (!concorda(w)) {
            double valore = 0;
            const bool dentro = inCampo(w, valore);
            return ::testing::AssertionFailure()
                   << std::hexfloat << w << std::defaultfloat << " (" << w << "): inCampo " << dentro << " "
                   << std::hexfloat << valore << ", fuoriCampo " << fuoriCampo(w) << ", valoreCampo "
                   << valoreCampo(w);
        }
    return ::testing::AssertionSuccess();
}

double dieciAlla(int e) { return std::pow(10.0, e); }  // exact for 0 <= e <= 22

// A row of the format: a sign and the decimal exponent X of the nine-digit rounding (-5
// for the values below 1e-4, which "%.20f" writes), with the d decimals the field keeps
// and the t digits of the rounding it cuts. A field holds the sign, the digits in front of
// the point (or "0." and the zeros behind it) and the point in its nine characters.
struct Riga {
    int segno, X, d, t;
};

std::vector<Riga> righe() {
    std::vector<Riga> r;
    for (int segno = 0; segno < 2; ++segno) {
        r.push_back({segno, -5, 7 - segno, 13 + segno});
        for (int X = -4; X <= 8 - segno; ++X) {
            const int cifre = 9 - segno;  // characters for the digits and the point
            int d = X < 0 ? cifre - 2 : std::max(0, cifre - 2 - X);
            int kept = X < 0 ? d + X + 1 : X + 1 + d;  // significant digits kept
            if (X >= 0 && X + 1 >= cifre - 1) kept = std::min(X + 1, 9);
            r.push_back({segno, X, d, 9 - kept});
        }
    }
    return r;
}

// The jumps of row r: where N, the integer whose N / 10^d the field reads, becomes k, at
// the magnitude (k * 10^t - 0.5) / 10^(d + t). The nine-digit rounding of the row runs
// from 10^8 to 10^9 - 1, so N from 10^(8 - t) to 10^(9 - t) - 1; below 1e-4 N runs from 0
// to the last unit below 1e-4.
void saltiDellaRiga(const Riga& r, int64_t& primo, int64_t& ultimo) {
    if (r.X == -5) {
        primo = 1;
        ultimo = static_cast<int64_t>(dieciAlla(r.d - 4)) - 1;
    } else {
        primo = static_cast<int64_t>(dieciAlla(8 - r.t)) + 1;
        ultimo = static_cast<int64_t>(dieciAlla(9 - r.t)) - 1;
    }
}

// The jump, rounded: numerator and denominator are exact in extended precision (2 *
// 10^20 is 2^21 * 5^20), and the quotient is rounded to 64 bits and then to a double, the
// double nearest the jump or, next to a midpoint, the one beside it.
double salto(const Riga& r, int64_t k) {
    const auto numeratore = static_cast<long double>(2 * k * static_cast<int64_t>(dieciAlla(r.t)) - 1);
    return static_cast<double>(numeratore / (2 * static_cast<long double>(dieciAlla(r.d + r.t))));
}

// The jumps k of the row to check: all of them, or the first and last 4096 and about
// 200,000 spread between.
std::vector<int64_t> saltiScelti(const Riga& r, bool tutti) {
    int64_t primo = 0, ultimo = 0;
    saltiDellaRiga(r, primo, ultimo);
    std::vector<int64_t> k;
    const int64_t n = ultimo - primo + 1;
    const int64_t passo = tutti || n <= 250000 ? 1 : n / 200000;
    for (int64_t j = primo; j <= ultimo; j += j < primo + 4096 || j > ultimo - 4096 ? 1 : passo) k.push_back(j);
    return k;
}

// The doubles next to the jump: the one salto gives and one more on either side, so that
// there are doubles below the jump and above it. The value read below and above differ,
// so that the jump is one.
::testing::AssertionResult intornoAlSalto(const Riga& r, int64_t k) {
    const double j = salto(r, k);
    const double sotto = std::nextafter(j, 0.0), sopra = std::nextafter(j, HUGE_VAL);
    for (double v : {sotto, j, sopra}) {
        const double w = r.segno == 1 ? -v : v;
        if (!concorda(w))
            return ::testing::AssertionFailure()
                   << "row " << r.segno << "/" << r.X << ", jump to " << k << ": " << std::hexfloat << w;
    }
    const double segnato = r.segno == 1 ? -1.0 : 1.0;
    if (valoreCampo(segnato * sotto) == valoreCampo(segnato * sopra))
        return ::testing::AssertionFailure() << "row " << r.segno << "/" << r.X << ": no jump at " << k;
    return ::testing::AssertionSuccess();
}

TEST(FieldValueSweep, NextToEveryJumpOfEveryRow) {
    int64_t salti = 0;
    for (const Riga& r : righe()) {
        const std::vector<int64_t> k = saltiScelti(r, tutto());
        salti += static_cast<int64_t>(k.size());
        std::atomic<int64_t> sbagliati{0}, primoSbagliato{-1};
        inParallelo([&](unsigned f, unsigned fili) {
            for (std::size_t i = f; i < k.size(); i += fili)
                if (!intornoAlSalto(r, k[i])) {
                    ++sbagliati;
                    int64_t nessuno = -1;
                    primoSbagliato.compare_exchange_strong(nessuno, k[i]);
                }
        });
        EXPECT_EQ(sbagliati.load(), 0) << intornoAlSalto(r, primoSbagliato.load()).message();
    }
    std::printf("%lld jumps, %lld doubles next to them\n", static_cast<long long>(salti),
                3 * static_cast<long long>(salti));
}

// The thresholds, from their decimal value: 9999999995 * 10^(X - 9) for X from -5 to 8,
// where the rounding of "%.9g" reaches 10^(X + 1); the last two are where a negative field
// and then every field stops carrying a value.
TEST(FieldValueSweep, AroundEveryThresholdAndEveryPowerOfTwo) {
    std::vector<double> centri;
    for (int X = -5; X <= 8; ++X) {
        const std::string testo = "9999999995e" + std::to_string(X - 9);
        centri.push_back(std::strtod(testo.c_str(), nullptr));
    }
    for (int e = -40; e <= 40; ++e) centri.push_back(std::ldexp(1.0, e));
    centri.push_back(1e-4);
    for (double c : centri) {
        double sotto = c, sopra = c;
        for (int k = 0; k <= 4096; ++k) {
            ASSERT_TRUE(concordaSegni(sotto));
            ASSERT_TRUE(concordaSegni(sopra));
            sotto = std::nextafter(sotto, 0.0);
            sopra = std::nextafter(sopra, HUGE_VAL);
        }
    }
}

// N / 10^d as N times the head of 1 / 10^d plus N times its tail, against the division,
// for every N below 10^8 and every d a row of either sign has (a row of a negative value
// negates both parts, which rounds to the negated sum). d is 0 only where N is at most
// 999999999, and there the value is N itself.
TEST(FieldValueSweep, DivisionByAPowerOfTenForEveryQuotient) {
    const RigaCampo intere = rigaCampo(0, 8);
    EXPECT_TRUE(intere.scala == 1 && intere.testa == 1 && intere.coda == 0);
    for (int16_t d = 1; d <= 7; ++d) {
        // The row of the positive values from 10^(7 - d) up: d decimals (X of 7 - d).
        const RigaCampo r = rigaCampo(0, static_cast<int16_t>(7 - d));
        ASSERT_EQ(r.scala, dieciAlla(d));
        uint32_t sbagliati = 0, primo = 0;
        for (uint32_t n = 0; n < 100000000u; ++n) {
            const auto N = static_cast<double>(n);
            if (N * r.testa + N * r.coda != N / r.scala && sbagliati++ == 0) primo = n;
        }
        EXPECT_EQ(sbagliati, 0u) << "d = " << d << ", first at " << primo;
    }
}

// One of the values of RandomValuesOfEveryKind, of kind i % 5.
double valoreACaso(int64_t i, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> uno(0.0, 1.0);
    double v = 0;
    switch (i % 5) {
    case 0: {  // a bit pattern: every exponent, subnormals, infinities, NaNs
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        break;
    }
    case 1:  // a magnitude of any binade a field carries, and a little beyond
        v = std::ldexp(1 + uno(rng), static_cast<int>(rng() % 64) - 34);
        break;
    case 2: {  // a short decimal, exact or one or two units of the last place off
        const auto cifre = static_cast<double>(rng() % 100000);
        v = cifre / dieciAlla(static_cast<int>(rng() % 16));
        for (uint64_t k = rng() % 5; k > 2; --k) v = std::nextafter(v, rng() % 2 == 0 ? 0.0 : HUGE_VAL);
        break;
    }
    case 3: {  // an abscissa of [a, b] in n parts, added up step by step in extended precision
        const double h = 1.0 / static_cast<double>(1 + rng() % 1000000);
        long double x = static_cast<long double>(rng() % 2000) / 1000 - 1;
        for (uint64_t k = rng() % 2000; k > 0; --k) x = static_cast<double>(x + h);
        v = static_cast<double>(x);
        break;
    }
    default:  // a value the formulas meet: sines, logarithms, powers
        v = std::sin(uno(rng) * 10) * std::pow(10.0, static_cast<int>(rng() % 13) - 4);
        break;
    }
    return v;
}

TEST(FieldValueSweep, RandomValuesOfEveryKind) {
    const int64_t n = tutto() ? 100000000 : 1000000;
    std::atomic<int64_t> sbagliati{0};
    inParallelo([&](unsigned f, unsigned fili) {
        std::mt19937_64 rng(31 + f);
        for (int64_t i = f; i < n; i += fili) {
            const double v = valoreACaso(i, rng);
            if (!concordaSegni(v) && sbagliati++ == 0) ADD_FAILURE() << concordaSegni(v).message();
        }
    });
    EXPECT_EQ(sbagliati.load(), 0);
}

TEST(FieldValueSweep, SpecialValues) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, kInf, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 999999999.5,
                     999999999.4999999, 99999999.95, 100000000.0, 123456789.0, 0.5, 1e-4, 5e-5})
        EXPECT_TRUE(concordaSegni(v)) << v;
}

}  // namespace
