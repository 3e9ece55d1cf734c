#include "evaluator/math_functions.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/console.h"

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// From 2^53 on every double is a whole number and an angle there means nothing.
constexpr double kLargestAngle = 9007199254740992.0;

void report(const char* text) { writeError(text); }

bool isWhole(double y) { return std::trunc(y) == y; }

}  // namespace

double logaritmo(double x) {
    if (x == 0.0) {
        report("log: SING error\n");
        return -DBL_MAX;
    }
    if (x < 0.0) {
        report("log: DOMAIN error\n");
        return kNotANumber;
    }
    return std::log(x);
}

double potenza(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return std::pow(x, y);
    if (x == 0.0) {
        if (y == 0.0) {
            report("pow: DOMAIN error\n");
            return 1.0;
        }
        if (y < 0.0) {
            report("pow: DOMAIN error\n");
            return DBL_MAX;
        }
        return 0.0;
    }
    if (y == 0.0) return 1.0;
    if (x < 0.0 && !isWhole(y)) {
        report("pow: DOMAIN error\n");
        return kNotANumber;
    }
    double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        report("pow: OVERFLOW error\n");
        return std::copysign(DBL_MAX, r);
    }
    return r;
}

double seno(double x) { return std::fabs(x) >= kLargestAngle ? kNotANumber : std::sin(x); }

double coseno(double x) { return std::fabs(x) >= kLargestAngle ? kNotANumber : std::cos(x); }

double tangente(double x) { return std::fabs(x) >= kLargestAngle ? kNotANumber : std::tan(x); }

double radice(double x) { return x > 0 ? potenza(x, 0.5) : kNotANumber; }
