#include "reference/reduction_step.h"
#include "console/formula.h"

#include <cmath>

#include "evaluator/math_functions.h"
#include "reference/evaluation.h"
#include "reference/number_fields.h"

namespace reference {

namespace {

// accum <op> operand, computed in extended precision and rounded to a double when stored;
// the power's reports go to console.
double applica(char op, double accum, double operand, Segnalazioni& console) {
    const long double a = accum;
    switch (op) {
    case '+': return static_cast<double>(a + operand);
    case '-': return static_cast<double>(a - operand);
    case '*': return static_cast<double>(a * operand);
    case '/': return static_cast<double>(a / operand);
    default: return potenza(accum, operand, console);
    }
}

// Evaluates the lSt characters of studio from left to right into accum. Returns false
// as soon as a result is not finite: a field could not carry it, and going on with it
// would only hide where it came from.
bool scansione(const char (&studio)[kWorkSize], int16_t lSt, double x, double& accum, Segnalazioni& console) {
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
            accum = applica(c, accum, operand, console);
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

}  // namespace

int16_t newton(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok) {
    char funzione[kWorkSize];
    char studio[kWorkSize];
    double accum = 0.0;
    int16_t lSt = 0, iCl = 0;

    azzVet(funzione);
    copyVet(funz, funzione, lung);
    azzVet(studio);

    int16_t LVL = detLVL(funzione, lung);
    int16_t iOp = IndiceOpen(funzione, LVL, lung);
    if (LVL != 0) {
        iCl = IndiceClose(funzione, iOp, lung);
        creaStu(studio, lSt, iOp, iCl, funzione);
    } else {
        copyVet(funzione, studio, lung);
        lSt = lung;
        iOp = 0;
        iCl = static_cast<int16_t>(lung - 1);
    }
    // Only a text longer than any accepted formula grows to could fill the group buffer.
    if (lSt > kLongestText) lSt = kLongestText;

    // The reports of the mathematical functions reach the console at once, as the dialog
    // has them.
    SegnalazioniConsole console;
    if (!scansione(studio, lSt, x, accum, console)) err = 1;

    const int16_t arg = contrArg(iOp, funzione);
    int16_t op = iOp;
    if (err != 1) {
        switch (arg) {
        case 1:
            accum = logaritmo(accum, console);
            op = static_cast<int16_t>(iOp - 2);
            break;
        case 2:
            accum = tangente(accum, console);
            op = static_cast<int16_t>(iOp - 3);
            break;
        case 3:
            accum = seno(accum, console);
            op = static_cast<int16_t>(iOp - 3);
            break;
        case 4:
            accum = coseno(accum, console);
            op = static_cast<int16_t>(iOp - 3);
            break;
        case 5:
            if (accum > 0)
                accum = potenza(accum, 0.5, console);
            else
                err = 1;
            op = static_cast<int16_t>(iOp - 3);
            break;
        default: break;
        }
    }
    if (err != 1 && fuoriCampo(accum) == 1) err = 1;

    if (err != 1) {
        f5funz(funzione, accum, op, iCl, lung);
        copyVet(funzione, funz, lung);
    }

    LVL = detLVL(funzione, lung);
    if (ok != 1 && LVL == 0) {
        LVL = 1;
        ++ok;
    }
    return LVL;
}

}  // namespace reference
