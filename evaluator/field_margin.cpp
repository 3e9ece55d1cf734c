#include "evaluator/field_margin.h"

#include <cfloat>
#include <cmath>

#include "console/function_table.h"
#include "evaluator/number_fields.h"
#include "platform/arithmetic.h"

namespace {

constexpr double kInfinito = HUGE_VAL;

// The program rounds every result to a double, and its mathematical functions are within
// an ulp of the exact ones: a few units of the last bit of c, and a subnormal's unit.
double arrotondamento(double c) { return std::fabs(c) * 0x1p-51 + 0x1p-1070; }

// A margin computed in doubles, made large enough for the roundings of its own arithmetic.
double piu(double m) { return m * (1 + 0x1p-48); }

// e^d - 1, from above, for a d that is not negative: below 1/2 it is at most d (1 + d);
// above, the power of the double nearest e, which is within d 2^-53 of e^d in its
// exponent.
double esponenzialeMenoUno(double d) {
    if (d <= 0.5) return d * (1 + d);
    return d < 700 ? power(2.718281828459045, d) * (1 + 0x1p-30) : kInfinito;
}

bool intero(double y) { return std::trunc(y) == y; }

}  // namespace

void MarginiCampi::opera(char op, double a, double b, int16_t campoB, double c) {
    const double ma = margine_;
    const double mb = campoB < 0 ? 0 : campi_[campoB];
    double d = 0;  // how far a <op> b lies from the exact operands' result, exactly
    // An unbounded operand leaves the result unbounded, even times 0; so does a power beyond
    // the doubles, or of 0 to a power below 0, which goes on as the largest double.
    if (std::isinf(ma) || std::isinf(mb) || (op == '^' && std::fabs(c) == DBL_MAX)) {
        d = kInfinito;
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
                                  : kInfinito;
            break;
        default: d = potenza(a, b, ma, mb, c); break;
        }
    }
    margine_ = piu(d) + arrotondamento(c);
}

// a^b against a'^b' for |a' - a| <= ma and |b' - b| <= mb.
double MarginiCampi::potenza(double a, double b, double ma, double mb, double c) {
    const double A = std::fabs(a);
    if (mb == 0 && intero(b)) {
        if (b == 0) return 0;  // 1 whatever the base, 0 included
        if (ma >= A) {
            // The base may be 0 or change its sign: |a'^b| <= (|a| + ma)^b for b above 0.
            if (b < 0) return kInfinito;
            return power(A + ma, b) + std::fabs(c);
        }
    } else if (ma >= A || a < 0) {
        if (a == 0 && ma == 0) return b - mb > 0 ? 0 : kInfinito;
        return kInfinito;  // a base that may not be above 0 to a power that may not be whole
    }
    // With the base's sign kept, a'^b' = a^b e^D for D = b' ln|a'| - b ln|a|:
    // |ln|a'| - ln|a|| <= ma / (|a| - ma), and the exponent's margin weighs ln|a'|.
    const double lambda = ma / (A - ma);
    const double D = std::fabs(b) * lambda + (mb == 0 ? 0 : mb * (std::fabs(logarithm(A)) + lambda));
    // The exact a^b is within an ulp of c, and of the smallest subnormal where c underflowed.
    return (std::fabs(c) * (1 + 0x1p-50) + 0x1p-1074) * esponenzialeMenoUno(piu(D));
}

void MarginiCampi::funzione(int16_t funzione, double a, double c) {
    const auto f = static_cast<Funzione>(funzione);
    if (f == Funzione::nessuna) return;
    const double m = margine_;
    double d = 0;
    if (std::isinf(m) || (f == Funzione::ln && a == 0)) {
        d = kInfinito;  // the logarithm of 0 goes on as the largest negative double
    } else if (m != 0) {
        switch (f) {
        case Funzione::ln: d = a > m ? m / (a - m) : kInfinito; break;
        case Funzione::sen:
        case Funzione::cos: d = std::fmin(m, 2); break;
        case Funzione::tan: {
            // tan(a + t) - tan a = tan t (1 + tan^2 a) / (1 - tan a tan t), and
            // |tan t| <= 1.004 |t| below 0.1: no pole within the margin while the
            // denominator stays above 0.
            const double T = m <= 0.1 ? m * 1.004 : kInfinito;
            const double C = std::fabs(c);
            d = C * T < 1 ? T * (1 + C * C) / (1 - C * T) : kInfinito;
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
    margine_ = piu(d) + arrotondamento(c);
}

double MarginiCampi::scriviCampo(int16_t passo, double accum) {
    double errore = 0;
    const double campo = valoreCampo(accum, errore);
    campi_[passo] = piu(margine_ + errore);
    margine_ = 0;
    ultimo_ = passo;
    return campo;
}

void MarginiCampi::rilettura(int16_t da, int16_t passo, double campo) {
    // From 1e-4 on a field reads back as itself; below, "%.20f" may cut it once more.
    const double taglio = campo != 0 && std::fabs(campo) < 1e-4 ? erroreCampo(campo) : 0;
    campi_[passo] = piu(campi_[da] + taglio);
    ultimo_ = passo;
}

double MarginiCampi::margine(double valore) const {
    const double m = ultimo_ >= 0 ? campi_[ultimo_] : 0;
    return puoFallire_ ? std::fmax(m, std::fabs(valore)) : m;
}
