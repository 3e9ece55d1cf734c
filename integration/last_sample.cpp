// The accumulated abscissas are walked as the loops walk them, whole blocks only counted,
// in runs of equal steps, while samples follow them; the last block is taken one step at
// a time.
#include "integration/last_sample.h"

#include <cmath>

#include "integration/sample_loop.h"

namespace {

// The abscissas of the loops: the last one sampled and the first one past b.
void ultimeAscisse(const Intervallo& iv, double& ultima, double& oltre) {
    double ind = iv.a;
    for (double dopo = iv.a;
         ascisseBlocco(dopo, iv.b, iv.h, kSamplesPerBlock, nullptr) == kSamplesPerBlock && !(dopo > iv.b);)
        ind = dopo;
    ultima = iv.a;
    while (!(ind > iv.b)) {
        ultima = ind;
        ind = prossimaAscissa(ind, iv.h);
    }
    oltre = ind;
}

// How many of a + k*h lie in [a, b], each rounded once, h taken as (b - a) / parti
// before any rounding: the stored h may itself round a + parti*h past b.
int64_t campioniGriglia(double a, double b, double parti) {
    auto punto = [a, b, parti](long double k) {
        return static_cast<double>(a + k * (static_cast<long double>(b) - a) / parti);
    };
    long double k = std::floor(static_cast<long double>(parti));
    while (punto(k + 1) <= b) ++k;
    while (k > 0 && punto(k) > b) --k;
    return static_cast<int64_t>(k) + 1;
}

// The distance that rounding can put between an accumulated abscissa and a + k*h: each
// of the m additions rounds by at most an ulp of the largest abscissa, and carries the
// rounding of h itself.
long double derivaMassima(const Intervallo& iv, int64_t m) {
    const double M = std::fmax(std::fabs(iv.a), std::fabs(iv.b));
    const long double ulp = std::ldexp(1.0L, std::ilogb(M) - 52) + std::ldexp(1.0L, std::ilogb(iv.h) - 52);
    return static_cast<long double>(m) * ulp;
}

// The last sample is b up to rounding when it lies within that distance of it; the sample
// at b was lost to rounding when the abscissa after the last one passed b by no more.
UltimoCampione accumulati(const Intervallo& iv, double parti) {
    UltimoCampione u;
    double ultima;
    ultimeAscisse(iv, ultima, u.oltre);
    u.griglia = campioniGriglia(iv.a, iv.b, parti);
    const long double deriva = derivaMassima(iv, u.griglia);
    u.bCampionato = std::fabs(static_cast<long double>(iv.b) - ultima) <= deriva;
    u.bMancato = !u.bCampionato && static_cast<long double>(u.oltre) - iv.b <= deriva;
    return u;
}

}  // namespace

UltimoCampione ultimoCampione(const Nodi& nodi) {
    switch (nodi.tipo()) {
    case TipoNodi::accumulati: return accumulati(nodi.intervallo(), nodi.parti());
    case TipoNodi::esatti: {
        UltimoCampione u;
        u.bCampionato = std::floor(nodi.parti()) == nodi.parti();
        u.griglia = nodi.quanti();
        return u;
    }
    case TipoNodi::puntiMedi: break;
    }
    UltimoCampione u;
    u.griglia = nodi.quanti();
    return u;
}
