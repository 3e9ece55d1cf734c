#include "evaluator/reduction_step.h"

#include <cmath>

#include "evaluator/number_fields.h"

namespace {

// Evaluates the lSt characters of studio from left to right into accum. Returns false
// as soon as a result is not finite: a field could not carry it, and going on with it
// would only hide where it came from.
bool scansione(const char (&studio)[kWorkSize], int16_t lSt, double x, double& accum, Segnalazioni& s) {
    int16_t i = 0, j = 0;
    while (i < lSt) {
        const char c = studio[i];
        if (isCifraOPunto(c)) {
            accum = Cifra(studio, i, j);
            i = j;
        } else if (c == 'x') {
            accum = x;
            ++i;
        } else if (isOperatore(c)) {
            double operand;
            if (studio[i + 1] == 'x') {
                operand = x;
                i += 2;
            } else {
                operand = Cifra(studio, i + 1, j);
                i = j;
            }
            accum = applica(c, accum, operand, s);
            if (!std::isfinite(accum)) return false;
        } else if (c == '\0') {
            // The filler of a number field.
            ++i;
            while (i < lSt && studio[i] == '0') ++i;
        } else {
            break;  // the blank behind the stretch
        }
    }
    return true;
}

// Whether the stretch from op to the group's "(" at iOp holds only the function's name,
// and a ")" closes the group: then the running depth in front of op is the one in front
// of the "(" and behind the ")".
bool soloNome(const char (&funz)[kWorkSize], int16_t iOp, int16_t iCl, int16_t op) {
    if (op < 0 || op > iOp || iCl <= iOp) return false;
    for (int16_t k = op; k < iOp; ++k)
        if (funz[k] == '(' || funz[k] == ')') return false;
    return true;
}

// The depth of the text after the step, detLVL of it, without going over what the step
// has not changed. A failed step changed nothing: the depth is the one found before it.
// The top level has become one field, of depth 0. A group reduced at depth LVL was the
// first to reach that depth, so the text in front of op reaches LVL - 1 and no more; the
// running depth there and behind the field (which holds no parenthesis) is LVL - 1, and
// only what follows can reach further.
int16_t profondita(const char (&funz)[kWorkSize], int16_t lung, int16_t LVL, int16_t op, bool nome, int16_t err) {
    if (err == 1) return LVL;
    if (LVL == 0) return 0;
    if (!nome) return detLVL(funz, lung);
    // The field ends nine characters after op, or with the text when it has been cut.
    const int16_t dopo = op + kFieldSize < lung ? static_cast<int16_t>(op + kFieldSize) : lung;
    return static_cast<int16_t>(
        LVL - 1 + detLVL(&funz[dopo], static_cast<int16_t>(kWorkSize - dopo), static_cast<int16_t>(lung - dopo)));
}

}  // namespace

int16_t newton(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok, Segnalazioni& s) {
    int16_t LVL = detLVL(funz, lung);
    return newtonLVL(err, funz, lung, x, ok, LVL, s);
}

int16_t newtonLVL(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok, int16_t& LVL,
                  Segnalazioni& s) {
    // The step reads funz and writes it only in the splice, once every error is known: a
    // failed step leaves it as it was, as a working copy would, without the copies.
    char studio[kWorkSize];
    double accum = 0.0;
    int16_t lSt = 0, iCl = 0;

    int16_t iOp = IndiceOpen(funz, LVL, lung);
    if (LVL != 0) {
        iCl = IndiceClose(funz, iOp, lung);
        creaStu(studio, lSt, iOp, iCl, funz);
    } else {
        copyVet(funz, studio, lung);
        lSt = lung;
        iOp = 0;
        iCl = static_cast<int16_t>(lung - 1);
    }
    // Only a text longer than any accepted formula grows to could fill the group buffer.
    if (lSt > kLongestText) lSt = kLongestText;
    // The scan and the number reader stop at the blank behind the group; the second blank
    // ends a number begun on the first, where a group ending in an operator would begin
    // one. Nothing further on is ever read, so the rest is not blanked.
    studio[lSt] = ' ';
    if (lSt + 1 < kWorkSize) studio[lSt + 1] = ' ';

    if (!scansione(studio, lSt, x, accum, s)) err = 1;

    // rad of a value not above 0 gives NaN, which the check below refuses.
    const FunzioneNominata& funzione = kFunzioni[contrArg(iOp, funz)];
    const auto op = static_cast<int16_t>(iOp - funzione.lunghezza);
    if (err != 1 && funzione.applica != nullptr) accum = funzione.applica(accum, s);
    if (err != 1 && fuoriCampo(accum) == 1) err = 1;

    const bool nome = LVL != 0 && soloNome(funz, iOp, iCl, op);
    if (err != 1) f5funz(funz, accum, op, iCl, lung);
    LVL = profondita(funz, lung, LVL, op, nome, err);
    if (ok != 1 && LVL == 0) {
        ++ok;
        return 1;
    }
    return LVL;
}
