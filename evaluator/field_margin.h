// How far the value of a formula, evaluated through its nine-character fields, can lie
// from the value that the same operations, in the same order, give with no field at all:
// the margin the fields leave, carried along the plan's evaluation one operation at a
// time.
//
// Every field moves its value by up to erroreCampo; an operation carries the margins of
// its operands into its result (a sum adds them, a product weighs each by the other
// operand, a function by its slope over the values the exact operand may take), and adds
// the rounding of the result to a double. Where an exact operand could lie where the
// operation has no value (a quotient by what may be 0, a logarithm of what may be 0,
// the slope of a tangent across a pole), the margin is infinite: nothing bounds it.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/function_table.h"
#include "evaluator/number_fields.h"
#include "evaluator/plan.h"

class MarginiCampi {
public:
    static constexpr bool kMargini = true;  // the plan's loop tells it every field it writes
    // accum is x or a number of the formula, which no field has touched.
    void esatto() { margine_ = 0; }
    // accum is the field of step k, as the plan reads it.
    void campo(int16_t k) { margine_ = campi_[k]; }
    // accum = a <op> b gave c; campoB is the step whose field b is, or -1 for x or a
    // number.
    void opera(char op, double a, double b, int16_t campoB, double c);
    // The function of code funzione (contrArg's) applied to a gave c.
    void funzione(int16_t funzione, double a, double c);
    // accum became the field of step passo, errore from its value (erroreCampo), and the
    // next stretch starts from 0.
    void scriviCampo(int16_t passo, double errore) {
        campi_[passo] = (margine_ + errore) * (1 + 0x1p-48);  // rounded upwards
        margine_ = 0;
        ultimo_ = passo;
    }
    // The lone field of step da, of value campo, read back as the field of step passo.
    void rilettura(int16_t da, int16_t passo, double campo);

    // The margin of the value valore of the last field written or read back. Where the
    // exact operations could fail (a square root of what may not be above 0), the exact
    // value may be the 0 of a failing sample: valore itself is then within the margin.
    double margine(double valore) const;

private:
    double potenza(double a, double b, double ma, double mb, double c);

    double margine_ = 0;        // of accum
    double campi_[kPlanSteps];  // each written before it is read, as the plan's fields
    int16_t ultimo_ = -1;       // the step of the last field
    bool puoFallire_ = false;
};

// A margin without bound.
constexpr double kMargineInfinito = HUGE_VAL;

// The program rounds every result to a double, and its mathematical functions are within
// an ulp of the exact ones: a few units of the last bit of c, and a subnormal's unit.
inline double arrotondamentoMargine(double c) { return std::fabs(c) * 0x1p-51 + 0x1p-1070; }

// A margin computed in doubles, made large enough for the roundings of its own arithmetic.
inline double piuMargine(double m) { return m * (1 + 0x1p-48); }

// Inline, for the plan's loop, which calls them at every operation; the power's margin,
// rarer and longer, out of line.
inline void MarginiCampi::opera(char op, double a, double b, int16_t campoB, double c) {
    const double ma = margine_;
    const double mb = campoB < 0 ? 0 : campi_[campoB];
    double d = 0;  // how far a <op> b lies from the exact operands' result, exactly
    // An unbounded operand leaves the result unbounded, even times 0; so does a power beyond
    // the doubles, or of 0 to a power below 0, which goes on as the largest double.
    if (std::isinf(ma) || std::isinf(mb) || (op == '^' && std::fabs(c) == DBL_MAX)) {
        d = kMargineInfinito;
    } else if (ma != 0 || mb != 0) {
        switch (op) {
        case '+':
        case '-': d = ma + mb; break;
        case '*': d = std::fabs(a) * mb + std::fabs(b) * ma + ma * mb; break;
        case '/':
            // |a/b - a'/b'| = |a (b' - b) + b (a - a')| / |b b'|, with |b'| >= |b| - mb;
            // divided by |b| first, so that nothing small underflows to 0 before the
            // division by a small |b| - mb.
            d = mb < std::fabs(b) ? (std::fabs(a) * (mb / std::fabs(b)) + 0x1p-1074 + ma) / (std::fabs(b) - mb)
                                  : kMargineInfinito;
            break;
        default: d = potenza(a, b, ma, mb, c); break;
        }
    }
    margine_ = piuMargine(d) + arrotondamentoMargine(c);
}

inline void MarginiCampi::funzione(int16_t funzione, double a, double c) {
    const auto f = static_cast<Funzione>(funzione);
    if (f == Funzione::nessuna) return;
    const double m = margine_;
    double d = 0;
    if (std::isinf(m) || (f == Funzione::ln && a == 0)) {
        d = kMargineInfinito;  // the logarithm of 0 goes on as the largest negative double
    } else if (m != 0) {
        switch (f) {
        case Funzione::ln: d = a > m ? m / (a - m) : kMargineInfinito; break;
        case Funzione::sen:
        case Funzione::cos: d = std::fmin(m, 2); break;
        case Funzione::tan: {
            // tan(a + t) - tan a = tan t (1 + tan^2 a) / (1 - tan a tan t), and
            // |tan t| <= 1.004 |t| below 0.1: no pole within the margin while the
            // denominator stays above 0.
            const double T = m <= 0.1 ? m * 1.004 : kMargineInfinito;
            const double C = std::fabs(c);
            d = C * T < 1 ? T * (1 + C * C) / (1 - C * T) : kMargineInfinito;
            break;
        }
        case Funzione::rad:
            if (a > m) {
                d = m / (std::sqrt(a - m) + c);
            } else {
                // The exact operand may not be above 0, which fails the exact sample.
                puoFallire_ = true;
                d = std::fmax(c, std::sqrt(a + m) - c);
            }
            break;
        case Funzione::nessuna: break;
        }
    }
    margine_ = piuMargine(d) + arrotondamentoMargine(c);
}

inline void MarginiCampi::rilettura(int16_t da, int16_t passo, double campo) {
    // From 1e-4 on a field reads back as itself; below, "%.20f" may cut it once more.
    const double taglio = campo != 0 && std::fabs(campo) < 1e-4 ? erroreCampo(campo) : 0;
    campi_[passo] = piuMargine(campi_[da] + taglio);
    ultimo_ = passo;
}

inline double MarginiCampi::margine(double valore) const {
    const double m = ultimo_ >= 0 ? campi_[ultimo_] : 0;
    return puoFallire_ ? std::fmax(m, std::fabs(valore)) : m;
}
