// The nodes a sampling loop takes, a value the loop is given as std::sort is given its
// comparator: the dialog's accumulated abscissas, the textbook's a + k·h, or the
// midpoints of the parts. The loop, its threads and its order are the same for all three.
#pragma once

#include <cstdint>

#include "integration/abscissas.h"

// The interval of an integration and its step.
struct Intervallo {
    double a = 0, b = 0;
    double h = 0;  // (b - a) / parts, as the dialog computes it
};

enum class TipoNodi : int16_t {
    accumulati,  // the dialog's: a, then each abscissa the one before plus h, while not past b
    esatti,      // a + k·h, k = 0 ... floor(parts), each rounded once; the last b itself for whole parts
    puntiMedi,   // a + (k + 1/2)·h, k = 0 ... floor(parts) - 1: one a whole part
};

// Where a loop stands: the node it takes next and how many it has taken.
struct Posizione {
    double ind;
    int64_t k;
};

class Nodi {
public:
    // parti: the number of parts that gave h. The accumulated nodes need only h, and the
    // dialog, which keeps only h, gives 0; the other kinds are counted by it.
    Nodi(TipoNodi tipo, const Intervallo& intervallo, double parti);

    TipoNodi tipo() const { return tipo_; }
    const Intervallo& intervallo() const { return intervallo_; }
    double parti() const { return parti_; }
    // How many nodes there are; for the accumulated ones, as many as rounding lets in,
    // -1: they are only known by walking them.
    int64_t quanti() const { return quanti_; }

    // The first node: a itself for the accumulated ones, -0 kept.
    Posizione inizio() const { return {tipo_ == TipoNodi::accumulati ? intervallo_.a : nodo(0), 0}; }
    // Whether p is past the last node; per kind, for the loop that takes them one by one.
    bool finiti(const Posizione& p) const {
        return tipo_ == TipoNodi::accumulati ? finiti<TipoNodi::accumulati>(p) : finiti<TipoNodi::esatti>(p);
    }
    template <TipoNodi kTipo>
    bool finiti(const Posizione& p) const {
        if constexpr (kTipo == TipoNodi::accumulati)
            return p.ind > intervallo_.b;
        else
            return p.k >= quanti_;
    }
    template <TipoNodi kTipo>
    void avanza(Posizione& p) const {
        ++p.k;
        if constexpr (kTipo == TipoNodi::accumulati)
            p.ind = prossimaAscissa(p.ind, intervallo_.h);
        else
            p.ind = nodo(p.k);
    }
    // Takes up to massimo nodes from p on, writes them to ascisse unless it is null, and
    // moves p past them; how many. The same nodes, bit for bit, as avanza one by one, and
    // in little time where ascisse is null.
    int16_t blocco(Posizione& p, int16_t massimo, double* ascisse) const;
    // The nodes from p on, at least, as the threads' share is weighed.
    long double restanti(const Posizione& p) const;

private:
    // The node k of the counted kinds: a + (k + spostamento)·h, rounded once, or b itself.
    double nodo(int64_t k) const {
        if (k == inB_) return intervallo_.b;
        return static_cast<double>(intervallo_.a + (k + spostamento_) * static_cast<long double>(intervallo_.h));
    }

    TipoNodi tipo_;
    Intervallo intervallo_;
    double parti_;
    int64_t quanti_;
    long double spostamento_;  // 0 for a + k·h, 1/2 for the midpoints
    int64_t inB_;              // the node that is b itself, or -1
};

// How many nodes a + k·h there are for parti parts: the whole parts and one.
int64_t nodiEsatti(double parti);
