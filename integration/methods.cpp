#include "integration/methods.h"

#include <cmath>
#include <cstring>

#include "integration/last_sample.h"

namespace {

// The marks of a row that missed its sample at b: all its values; for a table of levels
// its first column, and each entry made from a marked one, its own row's before it or
// the level before's. A method that pairs the parts gives no value then.
void segna(const Metodo& metodo, const RisultatoMetodo* prima, RisultatoMetodo& r) {
    const bool mancato = r.ultimo.bMancato;
    for (int16_t j = 0; j < r.dati; ++j) {
        const bool daPrima = metodo.parti == PartiRichieste::raddoppiate && j > 0;
        r.segnati[j] = daPrima ? r.segnati[j - 1] || (prima != nullptr && prima->segnati[j - 1]) : mancato;
    }
    if (mancato && metodo.parti == PartiRichieste::pari) {
        r.dati = 0;
        r.segnati[0] = true;
    }
}

}  // namespace

const Metodo* metodoDi(const char* nome) {
    for (const Metodo& m : kMetodi)
        if (std::strcmp(nome, m.nome) == 0) return &m;
    return nullptr;
}

int16_t rigaDi(const Metodo& metodo) { return static_cast<int16_t>(&metodo - kMetodi); }

int16_t colonneDi(const Metodo& metodo, int16_t livelli) {
    return metodo.parti == PartiRichieste::raddoppiate ? livelli : metodo.valori;
}

int16_t indiceDellErrore(const Metodo& metodo, const RisultatoMetodo& r) {
    const int16_t k = metodo.valoreErrore == kUltimoValore ? static_cast<int16_t>(r.dati - 1) : metodo.valoreErrore;
    return k < r.dati ? k : -1;
}

long double valoreDellErrore(const Metodo& metodo, const RisultatoMetodo& r) {
    const int16_t k = indiceDellErrore(metodo, r);
    return k >= 0 ? r.valori[k] : 0;
}

TipoNodi tipoNodiDi(const Metodo& metodo, SceltaNodi scelta) {
    if (metodo.nodi == NodiDelMetodo::puntiMedi) return TipoNodi::puntiMedi;
    switch (scelta) {
    case SceltaNodi::accumulati: return TipoNodi::accumulati;
    case SceltaNodi::esatti: return TipoNodi::esatti;
    case SceltaNodi::perMetodo: break;
    }
    return metodo.nodi == NodiDelMetodo::delDialogo ? TipoNodi::accumulati : TipoNodi::esatti;
}

Nodi nodiDi(const Metodo& metodo, SceltaNodi scelta, const Intervallo& intervallo, double parti) {
    return Nodi(tipoNodiDi(metodo, scelta), intervallo, parti);
}

bool integra(const Metodo& metodo, const Campionamento& c, const Nodi& nodi, const RisultatoMetodo* prima,
             RisultatoMetodo& r) {
    r = RisultatoMetodo{};
    SegnalazioniContate conta(c.segnalazioni);
    if (!metodo.regola({c.valuta, conta, c.impostazioni}, nodi, prima, r)) return false;
    r.falliti = conta.calcoli;
    r.segnalazioni = conta.funzioni;
    r.primaSegnalazione = conta.prima;
    if (nodi.parti() > 0) r.ultimo = ultimoCampione(nodi);
    segna(metodo, prima, r);
    return true;
}

double MargineCampioni::operator()(double x, Segnalazioni& s) const {
    int16_t err = 0;
    double margine = 0;
    const double y = fxPianoConMargine(piano_, x, err, s, margine);
    return margine + std::fabs(y) * arrotondamenti_;
}

bool limita(const Metodo& metodo, const Campionamento& margini, const Nodi& nodi, const RisultatoMetodo* prima,
            RisultatoMetodo& r) {
    // A table's level over the bounds gives its first column alone, the trapezoids'.
    RisultatoMetodo sopra;
    if (!metodo.regola(margini, nodi, nullptr, sopra)) return false;
    if (metodo.parti == PartiRichieste::raddoppiate)
        limitiDelLivello(sopra.valori[0], prima, r);
    else
        for (int16_t j = 0; j < r.dati; ++j) r.limiti[j] = sopra.valori[j];
    for (int16_t j = 0; j < r.dati; ++j) {
        // An unbounded sample makes the sums of bounds infinite, or inf - inf.
        long double& l = r.limiti[j];
        l = std::isnan(l) ? HUGE_VALL : l;
        // The value is written as a double: half an ulp more.
        l = l * (1 + 0x1p-50L) + std::fabs(r.valori[j]) * 0x1p-52L;
    }
    r.conLimiti = true;
    return true;
}
