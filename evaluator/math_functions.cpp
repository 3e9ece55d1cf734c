#include "evaluator/math_functions.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/console.h"

namespace {

constexpr double kNonNumero = std::numeric_limits<double>::quiet_NaN();
// From 2^53 on every double is a whole number and an angle there means nothing.
constexpr double kAngoloMassimo = 9007199254740992.0;

void segnala(const char* testo) { writeError(testo); }

bool isIntero(double y) { return std::trunc(y) == y; }

}  // namespace

double logaritmo(double x) {
    if (x == 0.0) {
        segnala("log: SING error\n");
        return -DBL_MAX;
    }
    if (x < 0.0) {
        segnala("log: DOMAIN error\n");
        return kNonNumero;
    }
    return std::log(x);
}

double potenza(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::pow(x, y);
    if (x == 0.0) {
        if (y == 0.0) {
            segnala("pow: DOMAIN error\n");
            return 1.0;
        }
        if (y < 0.0) {
            segnala("pow: DOMAIN error\n");
            return DBL_MAX;
        }
        return 0.0;
    }
    if (y == 0.0) return 1.0;
    if (x < 0.0 && !isIntero(y)) {
        segnala("pow: DOMAIN error\n");
        return kNonNumero;
    }
    double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        segnala("pow: OVERFLOW error\n");
        return std::copysign(DBL_MAX, r);
    }
    return r;
}

double seno(double x) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : std::sin(x); }

double coseno(double x) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : std::cos(x); }

double tangente(double x) { return std::fabs(x) >= kAngoloMassimo ? kNonNumero : std::tan(x); }

double radice(double x) { return x > 0 ? potenza(x, 0.5) : kNonNumero; }
