// The nodes a + k·h and the midpoints are each computed in extended precision and rounded
// once, so no sample near b is lost to the chain of roundings that the accumulated
// abscissas carry; the last node of a whole number of parts is b itself, as the textbooks
// and linspace take it.
#include "integration/nodes.h"

#include <algorithm>
#include <cmath>

int64_t nodiEsatti(double parti) { return static_cast<int64_t>(std::floor(parti)) + 1; }

Nodi::Nodi(TipoNodi tipo, const Intervallo& intervallo, double parti)
    : tipo_(tipo), intervallo_(intervallo), parti_(parti), quanti_(-1), spostamento_(0), inB_(-1) {
    if (tipo_ == TipoNodi::esatti) {
        quanti_ = nodiEsatti(parti);
        if (std::floor(parti) == parti) inB_ = quanti_ - 1;
    } else if (tipo_ == TipoNodi::puntiMedi) {
        quanti_ = nodiEsatti(parti) - 1;
        spostamento_ = 0.5L;
    }
}

int16_t Nodi::blocco(Posizione& p, int16_t massimo, double* ascisse) const {
    if (tipo_ == TipoNodi::accumulati) {
        const int16_t n = ascisseBlocco(p.ind, intervallo_.b, intervallo_.h, massimo, ascisse);
        p.k += n;
        return n;
    }
    const auto n = static_cast<int16_t>(std::clamp<int64_t>(quanti_ - p.k, 0, massimo));
    if (ascisse != nullptr)
        for (int16_t i = 0; i < n; ++i) ascisse[i] = nodo(p.k + i);
    p.k += n;
    p.ind = nodo(p.k);
    return n;
}

long double Nodi::restanti(const Posizione& p) const {
    if (tipo_ == TipoNodi::accumulati) return (static_cast<long double>(intervallo_.b) - p.ind) / intervallo_.h + 1;
    return static_cast<long double>(quanti_ - p.k);
}
