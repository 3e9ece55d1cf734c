#include "evaluator/math_functions.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "evaluator/reports.h"
#include "platform/arithmetic.h"

namespace {

constexpr double kNonNumero = std::numeric_limits<double>::quiet_NaN();
// From 2^53 on every double is a whole number and an angle there means nothing.
constexpr double kAngoloMassimo = 9007199254740992.0;

bool isIntero(double y) { return std::trunc(y) == y; }

void segnala(Segnalazioni& s, Segnalazione quale) { s.riferisci(kSegnalazioni[static_cast<int16_t>(quale)].testo); }

}  // namespace

const char* cosaSegnalata(const char* testo) {
    for (const RigaSegnalazione& riga : kSegnalazioni)
        if (testo == riga.testo) return riga.cosa;
    return nullptr;
}

double logaritmo(double x, Segnalazioni& s) {
    if (x == 0.0) {
        segnala(s, Segnalazione::logaritmoDiZero);
        return -DBL_MAX;
    }
    if (x < 0.0) {
        segnala(s, Segnalazione::logaritmoNegativo);
        return kNonNumero;
    }
    return logarithm(x);
}

double potenza(double x, double y, Segnalazioni& s) {
    // A base above 0 and an exponent other than 0, the formulas' usual case, first: none
    // of the tests below but the overflow can hold there (a NaN y is the library's, as
    // below).
    if (x > 0 && y != 0.0) {
        const double r = power(x, y);
        if (std::isinf(r) && !std::isinf(x) && std::isfinite(y)) [[unlikely]] {
            segnala(s, Segnalazione::potenzaTroppoGrande);
            return std::copysign(DBL_MAX, r);
        }
        return r;
    }
    if (std::isnan(x) || std::isnan(y)) return power(x, y);
    if (x == 0.0) {
        if (y == 0.0) {
            segnala(s, Segnalazione::zeroAZero);
            return 1.0;
        }
        if (y < 0.0) {
            segnala(s, Segnalazione::zeroANegativo);
            return DBL_MAX;
        }
        return 0.0;
    }
    if (y == 0.0) return 1.0;
    if (x < 0.0 && !isIntero(y)) {
        segnala(s, Segnalazione::negativoAFrazione);
        return kNonNumero;
    }
    double r = power(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        segnala(s, Segnalazione::potenzaTroppoGrande);
        return std::copysign(DBL_MAX, r);
    }
    return r;
}

// An infinite angle meets the limit too and gives NaN, with nothing reported.
double seno(double x, Segnalazioni&) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : sine(x); }

double coseno(double x, Segnalazioni&) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : cosine(x); }

double tangente(double x, Segnalazioni&) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : tangent(x); }

double radice(double x, Segnalazioni& s) { return x > 0 ? potenza(x, 0.5, s) : kNonNumero; }
