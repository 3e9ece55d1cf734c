// How often the portable functions of platform/accurate_math.h differ from the C library's
// (glibc's, when run on Linux) and from the correctly rounded result (from the 113-bit
// functions of libquadmath), on the arguments the program meets: values of nine-character
// fields from 10^-7 to 10^9 of both signs, and abscissas accumulated over intervals within
// [-100, 100]. For the power: bases from fields with a few exponents, 2^(x+1) and
// abscissas to the power 0.5. One row a function and kind of argument: the share of the
// calls that differ and the largest difference in ulps.
//
// math_agreement [CALLS]   (5,000,000 a row by default)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/accurate_math.h"
#include "tests/support/quad_reference.h"

namespace {

// A value as a nine-character field holds it: at most 9 significant digits, 10^-7 to 10^9.
std::vector<double> fields(std::mt19937_64& random, std::size_t count, bool positive) {
    std::uniform_int_distribution<int> digits(1, 9), exponent(-7, 8), sign(0, 1);
    std::vector<double> v;
    v.reserve(count);
    char text[64];
    while (v.size() < count) {
        const int n = digits(random);
        std::uniform_int_distribution<long long> mantissa(1, static_cast<long long>(std::pow(10, n)) - 1);
        const int e = exponent(random);
        std::snprintf(text, sizeof text, "%s%lldE%d", !positive && sign(random) != 0 ? "-" : "", mantissa(random),
                      e - n + 1);
        const double x = std::strtod(text, nullptr);
        if (std::fabs(x) >= 1e-7 && std::fabs(x) <= 1e9) v.push_back(x);
    }
    return v;
}

// The abscissas of integrations over intervals within [-100, 100], each accumulated step by step.
std::vector<double> abscissas(std::mt19937_64& random, std::size_t count, bool positive) {
    std::uniform_real_distribution<double> limit(positive ? 0 : -100, 100);
    std::uniform_int_distribution<int> parts(10, 100000);
    std::vector<double> v;
    v.reserve(count);
    while (v.size() < count) {
        double a = limit(random), b = limit(random);
        if (b < a) std::swap(a, b);
        const int n = parts(random);
        const double h = (b - a) / n;
        double x = a;
        for (int k = 0; k <= n && v.size() < count; ++k, x += h) {
            if (!positive || x > 0) v.push_back(x);
        }
    }
    return v;
}

int64_t ulps(double a, double b) {
    if (a == b) return 0;
    if (std::isnan(a) || std::isnan(b) || std::isinf(a) || std::isinf(b)) return INT64_MAX;
    const auto order = [](double d) {
        const auto i = std::bit_cast<int64_t>(d);
        return i < 0 ? INT64_MIN - i : i;
    };
    const int64_t d = order(a) - order(b);
    return d < 0 ? -d : d;
}

struct Counts {
    std::size_t differ = 0;
    int64_t largest = 0;
    void add(double a, double b) {
        const int64_t d = ulps(a, b);
        if (d == 0) return;
        ++differ;
        if (d > largest) largest = d;
    }
};

using Function = std::function<double(double)>;
using Reference = std::function<__float128(__float128)>;

void row(const char* name, const std::vector<double>& xs, const Function& accurate, const Function& library,
         const Reference& exact) {
    Counts againstLibrary, accurateMisses, libraryMisses;
    for (double x : xs) {
        const double a = accurate(x), l = library(x);
        const auto c = static_cast<double>(exact(x));
        againstLibrary.add(a, l);
        accurateMisses.add(a, c);
        libraryMisses.add(l, c);
    }
    const double n = static_cast<double>(xs.size());
    std::printf("%-26s %10.2e %8lld %12.2e %8lld %12.2e %8lld\n", name, againstLibrary.differ / n,
                static_cast<long long>(againstLibrary.largest), accurateMisses.differ / n,
                static_cast<long long>(accurateMisses.largest), libraryMisses.differ / n,
                static_cast<long long>(libraryMisses.largest));
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000000;
    std::mt19937_64 random(2026);
    const std::vector<double> field = fields(random, count, false), positiveField = fields(random, count, true);
    const std::vector<double> abscissa = abscissas(random, count, false), positive = abscissas(random, count, true);
    std::printf("%-26s %10s %8s %12s %8s %12s %8s\n", "function, arguments", "vs library", "largest", "accurate off",
                "largest", "library off", "largest");
    const Reference sinq_ = [](__float128 x) { return sinq(x); };
    const Reference cosq_ = [](__float128 x) { return cosq(x); };
    const Reference tanq_ = [](__float128 x) { return tanq(x); };
    const Reference logq_ = [](__float128 x) { return logq(x); };
    for (const auto& [name, xs] : {std::pair{"fields", &field}, std::pair{"abscissas", &abscissa}}) {
        row((std::string("sin, ") + name).c_str(), *xs, accurateSine, [](double x) { return std::sin(x); }, sinq_);
        row((std::string("cos, ") + name).c_str(), *xs, accurateCosine, [](double x) { return std::cos(x); }, cosq_);
        row((std::string("tan, ") + name).c_str(), *xs, accurateTangent, [](double x) { return std::tan(x); }, tanq_);
    }
    row(
        "log, fields", positiveField, accurateLogarithm, [](double x) { return std::log(x); }, logq_);
    row(
        "log, abscissas", positive, accurateLogarithm, [](double x) { return std::log(x); }, logq_);
    for (double y : {2.0, 3.0, -1.0, -2.0}) {
        row(("x^" + std::to_string(static_cast<int>(y))).c_str(), field,
            [y](double x) { return wholePower(x, static_cast<int32_t>(y)); },
            [y](double x) { return std::pow(x, y); }, [y](__float128 x) { return powq(x, y); });
    }
    std::uniform_real_distribution<double> exponent(-5, 5);
    std::vector<double> exponents(count);
    for (double& e : exponents) e = std::round(exponent(random) * 1000) / 1000 + 0.0005;
    std::size_t at = 0;
    row(
        "fields^fractional", positiveField, [&](double x) { return accuratePower(x, exponents[at % count]); },
        [&](double x) { return std::pow(x, exponents[at++ % count]); },
        [&](__float128 x) { return powq(x, exponents[(at - 1) % count]); });
    row(
        "2^(x+1)", abscissa, [](double x) { return accuratePower(2, x + 1); },
        [](double x) { return std::pow(2.0, x + 1); },
        [](__float128 x) { return powq(2, static_cast<double>(x) + 1); });
    row(
        "x^0.5", positive, [](double x) { return accuratePower(x, 0.5); }, [](double x) { return std::pow(x, 0.5); },
        [](__float128 x) { return sqrtq(x); });
    return 0;
}
