// A formula's value with no field at all: the plan's operations, in the plan's order, carried
// out in 113 bits (libquadmath), every field replaced by the exact value it was given. Beside
// it the program's own value, through the fields, which decides the plan's branches as the
// program takes them. The reference of the fields' margin.
#pragma once

#include <cmath>
#include <cstdint>

#include "evaluator/number_fields.h"
#include "evaluator/plan.h"
#include "evaluator/reduction_step.h"
#include "support/quad_reference.h"

struct ValoreEsatto {
    bool programma = false;  // the program's evaluation succeeded
    bool esatto = false;     // the exact one did
    double valore = 0;       // the program's
    __float128 senzaCampi = 0;
};

namespace dettaglio {

inline bool finito(__float128 v) { return v == v && v - v == 0; }

inline __float128 funzioneEsatta(int16_t codice, __float128 a, bool& ok) {
    switch (static_cast<Funzione>(codice)) {
    case Funzione::nessuna: return a;
    case Funzione::ln: ok = ok && a > 0; return a > 0 ? logq(a) : 0;
    case Funzione::sen: return sinq(a);
    case Funzione::cos: return cosq(a);
    case Funzione::tan: return tanq(a);
    case Funzione::rad: ok = ok && a > 0; return a > 0 ? sqrtq(a) : 0;
    }
    return a;
}

inline __float128 operaEsatta(char op, __float128 a, __float128 b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
    default: return powq(a, b);
    }
}

}  // namespace dettaglio

inline ValoreEsatto valoreEsatto(const Piano& piano, double x) {
    ValoreEsatto r;
    SegnalazioniContate muto;
    double campi[kPlanSteps];
    __float128 esatti[kPlanSteps];
    bool validi[kPlanSteps];  // whether the exact value of each field is one
    double accum = 0;
    __float128 esatto = 0;
    int16_t passo = 0;
    bool ok = true;  // of esatto: a value replaced by the next takes its failure with it
    for (int16_t k = 0; k < piano.operazioni; ++k) {
        const Operazione& o = piano.operazione[k];
        const auto codice = static_cast<int16_t>(o.codice);
        char op = ' ';
        double operando = 0;
        __float128 operandoEsatto = 0;
        if (o.codice >= Codice::kPiuX && o.codice <= Codice::kAllaCampo) {
            // The codes with an operand, in threes of x, a number and a field, each in the
            // order of the operators.
            const int16_t gruppo = static_cast<int16_t>((codice - static_cast<int16_t>(Codice::kPiuX)) / 5);
            op = kOperatori[(codice - static_cast<int16_t>(Codice::kPiuX)) % 5];
            if (gruppo == 0) operando = x, operandoEsatto = x;
            if (gruppo == 1) operando = o.costante, operandoEsatto = o.costante;
            if (gruppo == 2) {
                operando = campi[o.campo], operandoEsatto = esatti[o.campo];
                ok = ok && validi[o.campo];
            }
        } else {
            switch (o.codice) {
            case Codice::kX: accum = x, esatto = x, ok = true; continue;
            case Codice::kNumero: accum = o.costante, esatto = o.costante, ok = true; continue;
            case Codice::kCampo:
                if (!std::signbit(campi[o.campo])) {
                    accum = campi[o.campo], esatto = esatti[o.campo], ok = validi[o.campo];
                    continue;
                }
                op = '-', operando = -campi[o.campo], operandoEsatto = -esatti[o.campo];
                ok = ok && validi[o.campo];
                break;
            case Codice::kFineFunzione:
            case Codice::kFinePasso: {
                const int16_t funzione = o.codice == Codice::kFineFunzione ? o.funzione : 0;
                if (kFunzioni[funzione].applica != nullptr) accum = kFunzioni[funzione].applica(accum, muto);
                if (fuoriCampo(accum) == 1) return r;
                esatto = dettaglio::funzioneEsatta(funzione, esatto, ok);
                ok = ok && dettaglio::finito(esatto);
                campi[passo] = valoreCampo(accum);
                validi[passo] = ok;
                esatti[passo++] = esatto;
                accum = 0, esatto = 0, ok = true;
                continue;
            }
            case Codice::kRilettura:
                campi[passo] = campi[o.campo] == 0                 ? 0.0
                               : std::fabs(campi[o.campo]) >= 1e-4 ? campi[o.campo]
                                                                   : valoreCampo(campi[o.campo]);
                validi[passo] = validi[o.campo];
                esatti[passo++] = esatti[o.campo];
                continue;
            default: continue;
            }
        }
        accum = applica(op, accum, operando, muto);
        if (!std::isfinite(accum)) return r;
        esatto = dettaglio::operaEsatta(op, esatto, operandoEsatto);
        ok = ok && dettaglio::finito(esatto);
    }
    r.programma = passo > 0;
    r.esatto = r.programma && validi[passo - 1];
    r.valore = passo > 0 ? campi[passo - 1] : 0;
    r.senzaCampi = passo > 0 ? esatti[passo - 1] : 0;
    return r;
}
