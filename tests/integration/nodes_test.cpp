// The nodes a loop is given: the textbook's a + k·h end at b itself for a whole number of
// parts and stop at the whole parts otherwise, the midpoints are one a whole part and
// never b, the dialog's accumulated abscissas are their own; and every kind gives the
// same nodes, bit for bit, taken in blocks of any size as taken one by one.
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "integration/integration_dialog.h"
#include "integration/nodes.h"

namespace {

bool stessiBit(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

template <TipoNodi kTipo>
std::vector<double> unoAllaVolta(const Nodi& nodi) {
    std::vector<double> x;
    for (Posizione p = nodi.inizio(); !nodi.finiti<kTipo>(p); nodi.avanza<kTipo>(p)) x.push_back(p.ind);
    return x;
}

std::vector<double> unoAllaVolta(const Nodi& nodi) {
    switch (nodi.tipo()) {
    case TipoNodi::accumulati: return unoAllaVolta<TipoNodi::accumulati>(nodi);
    case TipoNodi::esatti: return unoAllaVolta<TipoNodi::esatti>(nodi);
    case TipoNodi::puntiMedi: break;
    }
    return unoAllaVolta<TipoNodi::puntiMedi>(nodi);
}

TEST(Nodes, EachKindTakesItsNodes) {
    // clang-format off
    const struct {
        TipoNodi tipo;
        double a, b, parti;
        std::vector<double> nodi;
    } casi[] = {
        // The accumulated abscissa passes 2 by rounding: 10 samples.
        {TipoNodi::accumulati, 1, 2, 10, {1, 1.1, 1.2000000000000002, 1.3000000000000003, 1.4000000000000004,
                                          1.5000000000000004, 1.6000000000000005, 1.7000000000000006,
                                          1.8000000000000007, 1.9000000000000008}},
        {TipoNodi::esatti, 1, 2, 10, {1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9000000000000001, 2}},
        {TipoNodi::esatti, 0, 1, 2.5, {0, 0.4, 0.8}},
        {TipoNodi::esatti, 0, 1, 0.5, {0}},
        {TipoNodi::puntiMedi, 1, 2, 4, {1.125, 1.375, 1.625, 1.875}},
        {TipoNodi::puntiMedi, 0, 1, 2.5, {0.2, 0.6000000000000001}},
        {TipoNodi::puntiMedi, 0, 1, 0.5, {}},
    };
    // clang-format on
    for (const auto& c : casi) {
        const Nodi nodi(c.tipo, {c.a, c.b, passoIntegrazione(c.a, c.b, c.parti)}, c.parti);
        EXPECT_EQ(unoAllaVolta(nodi), c.nodi)
            << static_cast<int>(c.tipo) << " [" << c.a << ", " << c.b << "] " << c.parti;
        if (c.tipo != TipoNodi::accumulati) {
            EXPECT_EQ(nodi.quanti(), static_cast<int64_t>(c.nodi.size()));
        }
    }
}

TEST(Nodes, BlocksOfAnySizeGiveTheNodesOneByOne) {
    std::mt19937_64 caso(26);
    std::uniform_int_distribution<int> dimensione(1, 8192);
    const struct {
        double a, b, parti;
    } intervalli[] = {{0, 1, 100000}, {-3, 7.25, 33333.5}, {1e6, 1e6 + 1, 50000}, {-1, 0, 8192 * 3}};
    for (const auto& iv : intervalli) {
        for (TipoNodi tipo : {TipoNodi::accumulati, TipoNodi::esatti, TipoNodi::puntiMedi}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(tipo)) + " [" + std::to_string(iv.a) + ", " +
                         std::to_string(iv.b) + "] " + std::to_string(iv.parti));
            const Nodi nodi(tipo, {iv.a, iv.b, passoIntegrazione(iv.a, iv.b, iv.parti)}, iv.parti);
            const std::vector<double> attesi = unoAllaVolta(nodi);
            std::vector<double> blocco(8192);
            Posizione p = nodi.inizio();
            std::size_t presi = 0;
            for (int volta = 0;; ++volta) {
                const auto massimo = static_cast<int16_t>(dimensione(caso));
                const bool conta = volta % 3 == 2;  // every third block only counted
                const int16_t n = nodi.blocco(p, massimo, conta ? nullptr : blocco.data());
                ASSERT_LE(presi + static_cast<std::size_t>(n), attesi.size());
                for (int16_t k = 0; k < n && !conta; ++k)
                    ASSERT_TRUE(stessiBit(blocco[k], attesi[presi + k])) << presi + k;
                presi += static_cast<std::size_t>(n);
                EXPECT_EQ(p.k, static_cast<int64_t>(presi));
                if (n < massimo) break;
            }
            EXPECT_EQ(presi, attesi.size());
            EXPECT_TRUE(nodi.finiti(p));
        }
    }
}

}  // namespace
