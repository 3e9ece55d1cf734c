// The abscissas of a block against the step taken one at a time: the same values bit for
// bit, the same count and the same abscissa after them, with and without a place to
// write them, in blocks of every size. Cases: the binades crossed on the way up from
// zero, negative abscissas and a crossing of zero, the subnormals, the largest doubles,
// steps whose extended sum ties at the double's half step or falls next to it (where
// the first step differs from the rest), and steps too large for their binade.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "integration/abscissas.h"

namespace {

bool stessiBit(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::vector<double> unaAllaVolta(double a, double b, double h, double& oltre) {
    std::vector<double> ascisse;
    double ind = a;
    for (; !(ind > b); ind = prossimaAscissa(ind, h)) ascisse.push_back(ind);
    oltre = ind;
    return ascisse;
}

// The whole loop in blocks whose sizes come from caso; every third block only counted.
void controlla(double a, double b, double h, std::mt19937_64& caso) {
    double oltre;
    const std::vector<double> attese = unaAllaVolta(a, b, h, oltre);
    std::vector<double> blocco(8192);
    std::uniform_int_distribution<int> dimensione(1, 8192);
    double ind = a;
    std::size_t preso = 0;
    for (int volta = 0;; ++volta) {
        const auto massimo = static_cast<int16_t>(volta % 5 == 4 ? 8192 : dimensione(caso));
        const bool conta = volta % 3 == 2;
        const int16_t n = ascisseBlocco(ind, b, h, massimo, conta ? nullptr : blocco.data());
        ASSERT_LE(preso + static_cast<std::size_t>(n), attese.size()) << a << " " << b << " " << h;
        if (n < massimo) {
            ASSERT_EQ(preso + static_cast<std::size_t>(n), attese.size()) << a << " " << b << " " << h;
        }
        for (int16_t i = 0; !conta && i < n; ++i)
            ASSERT_TRUE(stessiBit(blocco[static_cast<std::size_t>(i)], attese[preso + static_cast<std::size_t>(i)]))
                << "[" << a << ", " << b << "] h " << h << ", sample " << preso + static_cast<std::size_t>(i);
        preso += static_cast<std::size_t>(n);
        if (preso < attese.size()) {
            ASSERT_TRUE(stessiBit(ind, attese[preso])) << a << " " << b << " " << h;
        } else {
            ASSERT_TRUE(stessiBit(ind, oltre)) << a << " " << b << " " << h;
        }
        if (n == 0) break;
    }
    EXPECT_EQ(preso, attese.size());
}

struct Caso {
    const char* nome;
    double a, b, h;
};

constexpr double u1 = 0x1p-52;  // the step of the doubles in [1, 2)

const Caso kCasi[] = {
    {"up from zero", 0, 1, 1e-5},
    {"up from zero, a step of a power of two", 0, 1, 0x1p-17},
    {"negative", -3, -1, 3e-5},
    {"across zero", -1, 1, 1.7e-5},
    {"across zero, exact steps", -1, 1, 0x1p-16},
    {"subnormals", 0, 2e-310, 3e-315},
    {"from the subnormals to the normals", 0, 0x1p-1020, 0x1p-1036},
    {"the largest doubles", 0x1.fffffp1023, DBL_MAX, 0x1p990},
    {"a tie at the half step, odd multiple", 1, 1 + 0x1p-38, 1.5 * u1},
    {"a tie at the half step, odd multiple, from an odd abscissa", 1 + u1, 1 + 0x1p-38, 1.5 * u1},
    {"a tie at the half step, even multiple", 1, 1 + 0x1p-38, 2.5 * u1},
    {"a tie at the half step, even multiple, from an odd abscissa", 1 + u1, 1 + 0x1p-38, 2.5 * u1},
    {"a tie at the half step, negative", -1 - 0x1p-37, -1, 3.5 * u1},
    {"just above the half step", 1, 1 + 0x1p-38, (2.5 + 0x1p-11) * u1},
    {"just below the half step", 1, 1 + 0x1p-38, (2.5 - 0x1p-11) * u1},
    {"a tie of the extended sum next to the half step", 1, 1 + 0x1p-38, (2.5 + 0x1p-12) * u1},
    {"a tie of the extended sum next to the half step, below", 1, 1 + 0x1p-38, (2.5 - 0x1p-12) * u1},
    {"across a binade, ties", 2 - 0x1p-40, 2 + 0x1p-38, 1.5 * u1},
    {"a step larger than the binades near zero", -1e-3, 10, 0.1},
    {"one sample", 5, 5, 1},
    {"none", 5, 4, 1},
};

TEST(BlockAbscissas, AreTheStepsTakenOneAtATime) {
    std::mt19937_64 caso(12);
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.nome);
        controlla(c.a, c.b, c.h, caso);
    }
}

// Random intervals in every range of magnitudes; steps as whole or half multiples of the
// double's step at a plus a few extended steps, or a fraction of the interval.
TEST(BlockAbscissas, AreTheStepsTakenOneAtATimeOnRandomIntervals) {
    std::mt19937_64 caso(2026);
    std::uniform_real_distribution<double> unita(0, 1);
    std::uniform_int_distribution<int> esponente(-1060, 1000), multiplo(1, 40), spostamento(-3, 3);
    for (int volta = 0; volta < 400; ++volta) {
        double a = std::ldexp(unita(caso) + 0.5, esponente(caso));
        if (volta % 3 == 0) a = -a;
        const double u = std::ldexp(1.0, std::ilogb(std::fabs(a)) - 52);
        const int campioni = 1 + static_cast<int>(unita(caso) * 30000);
        double h;
        if (volta % 2 == 0)
            h = (multiplo(caso) * 0.5 + spostamento(caso) * 0x1p-12) * u;
        else
            h = std::fabs(a) * std::ldexp(unita(caso) + 0.5, -8 - static_cast<int>(unita(caso) * 20));
        if (!(h > 0) || std::isinf(h)) continue;
        const double b = static_cast<double>(a + static_cast<long double>(h) * campioni);
        // A step that rounds away in its binade would never end: the dialog refuses those.
        if (prossimaAscissa(a, h) == a || prossimaAscissa(b, h) == b) continue;
        SCOPED_TRACE(volta);
        controlla(a, b, h, caso);
    }
}

}  // namespace
