// The bound of every value of every method: the program's value against the same rule
// over the same nodes with the samples as they are with no field at all (each sample's
// operations carried out exactly, then rounded to long double; a sample that fails in the
// program counts 0 in both). The difference stays within the bound, and the bound is not
// vacuous: within a factor of 100 of the largest difference over the rows, for each
// function, method and value.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "evaluator/plan.h"
#include "integration/integration_dialog.h"
#include "integration/methods.h"
#include "support/exact_plan.h"
#include "support/formula.h"

namespace {

// The nodes of the loop, in order.
std::vector<double> ascisse(const Nodi& nodi) {
    std::vector<double> x;
    Posizione p = nodi.inizio();
    double blocco[4096];
    for (int16_t n; (n = nodi.blocco(p, 4096, blocco)) > 0;) x.insert(x.end(), blocco, blocco + n);
    return x;
}

// The sample with no field, a failing one 0 as the program counts it, and 0 too where
// the exact operations fail.
long double esatto(const Piano& piano, double x) {
    const ValoreEsatto v = valoreEsatto(piano, x);
    return v.programma && v.esatto ? static_cast<long double>(v.senzaCampi) : 0.0L;
}

// The rule of each method over the samples s at the nodes, in long double: its values in
// the order of its columns. prima: the level before's, for a table of levels.
std::vector<long double> regola(const Metodo& m, const std::vector<long double>& s, long double h,
                                const std::vector<long double>& prima) {
    const size_t n = s.size();
    long double tutti = 0;
    for (long double y : s) tutti += y;
    const long double trapezi = n < 2 ? 0 : h * (tutti - (s.front() + s.back()) / 2);
    const std::string nome = m.nome;
    if (nome == "rettangoli") {
        const long double destra = h * (tutti - s.front()), sinistra = h * (tutti - s.back());
        return {destra, sinistra, (destra + sinistra) / 2};
    }
    if (nome == "trapezi") return {trapezi};
    if (nome == "puntomedio") return {h * tutti};
    if (nome == "simpson") {
        long double somma = s.front() + s.back();
        for (size_t k = 1; k + 1 < n; ++k) somma += (k % 2 != 0 ? 4 : 2) * s[k];
        return {n < 2 ? 0 : h / 3 * somma};
    }
    std::vector<long double> riga = {trapezi};
    long double quattro = 4;
    for (size_t j = 1; j <= prima.size(); ++j, quattro *= 4)
        riga.push_back(riga[j - 1] + (riga[j - 1] - prima[j - 1]) / (quattro - 1));
    return riga;
}

struct Caso {
    const char* formula;
    double a, b;
};

TEST(Bounds, EveryValueLiesWithinItsBoundAndTheBoundIsNotVacuous) {
    // Smooth functions, a kink, a square root whose sample at 0 fails, a logarithm that
    // fails there and grows steeply, and groups cut to nine characters inside the samples.
    const Caso casi[] = {
        {"sen(x)", 0, 3.141592653589793}, {"x^3-2*x", 0, 2}, {"1/(x+1)", 0, 1}, {"(cos(x)^2)+(sen(x)^2)", 0, 1},
        {"rad((x-1)^2)", 0, 2},           {"rad(x)", 0, 1},  {"ln(x)*x", 0, 1}, {"2^x/x", 1, 3},
    };
    const double kParti[] = {2, 4, 8, 16, 32, 64, 128, 256};
    for (const Caso& c : casi) {
        const Formula f(c.formula);
        Piano piano;
        compilaPiano(f.funzione, f.lung, piano);
        ASSERT_FALSE(piano.conFx);
        auto valuta = [&piano](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
        for (const Metodo& m : kMetodi)
            for (const SceltaNodi scelta : {SceltaNodi::perMetodo, SceltaNodi::accumulati}) {
                SCOPED_TRACE(std::string(c.formula) + ", " + m.nome +
                             (scelta == SceltaNodi::accumulati ? ", accumulati" : ""));
                RisultatoMetodo prima;
                std::vector<long double> esattiPrima;
                std::vector<double> differenze(kMostValues, 0), limiti(kMostValues, 0);
                for (double parti : kParti) {
                    const double h = passoIntegrazione(c.a, c.b, parti);
                    const Nodi nodi = nodiDi(m, scelta, {c.a, c.b, h}, parti);
                    SegnalazioniContate conta, muto;
                    RisultatoMetodo r;
                    const bool livelli = m.parti == PartiRichieste::raddoppiate && parti > kParti[0];
                    ASSERT_TRUE(integra(m, {valuta, conta, {1, 0}}, nodi, livelli ? &prima : nullptr, r));
                    MargineCampioni margine(piano, parti);
                    ASSERT_TRUE(limita(m, {margine, muto, {1, 0}}, nodi, livelli ? &prima : nullptr, r));
                    std::vector<long double> campioni;
                    for (double x : ascisse(nodi)) campioni.push_back(esatto(piano, x));
                    ASSERT_EQ(static_cast<int64_t>(campioni.size()), r.campioni);
                    const std::vector<long double> attesi =
                        regola(m, campioni, h, livelli ? esattiPrima : std::vector<long double>{});
                    for (int16_t j = 0; j < r.dati; ++j) {
                        const long double d = std::fabs(static_cast<double>(r.valori[j]) - attesi[j]);
                        EXPECT_LE(d, r.limiti[j]) << parti << " parts, value " << j;
                        differenze[j] = std::max(differenze[j], static_cast<double>(d));
                        limiti[j] = std::max(limiti[j], static_cast<double>(r.limiti[j]));
                    }
                    prima = r;
                    esattiPrima = attesi;
                }
                for (int16_t j = 0; j < prima.dati; ++j) {
                    // A bound that nothing bounds says so; it is not vacuous in these cases.
                    ASSERT_TRUE(std::isfinite(limiti[j])) << j;
                    EXPECT_LE(limiti[j], 100 * differenze[j])
                        << "value " << j << ": the largest difference is " << differenze[j];
                }
            }
    }
}

}  // namespace
