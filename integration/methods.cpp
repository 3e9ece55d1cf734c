#include "integration/methods.h"

#include <cstring>

#include "integration/last_sample.h"

const Metodo* metodoDi(const char* nome) {
    for (const Metodo& m : kMetodi)
        if (std::strcmp(nome, m.nome) == 0) return &m;
    return nullptr;
}

int16_t rigaDi(const Metodo& metodo) { return static_cast<int16_t>(&metodo - kMetodi); }

int16_t colonneDi(const Metodo& metodo, int16_t livelli) {
    return metodo.parti == PartiRichieste::raddoppiate ? livelli : metodo.valori;
}

long double valoreDellErrore(const Metodo& metodo, const RisultatoMetodo& r) {
    return r.valori[metodo.valoreErrore == kUltimoValore ? r.dati - 1 : metodo.valoreErrore];
}

TipoNodi tipoNodiDi(const Metodo& metodo, TipoNodi scelti) {
    return metodo.nodi == NodiDelMetodo::puntiMedi ? TipoNodi::puntiMedi : scelti;
}

Nodi nodiDi(const Metodo& metodo, TipoNodi scelti, const Intervallo& intervallo, double parti) {
    return Nodi(tipoNodiDi(metodo, scelti), intervallo, parti);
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
    return true;
}
