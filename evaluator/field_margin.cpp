#include "evaluator/field_margin.h"

#include <cfloat>
#include <cmath>

#include "console/function_table.h"
#include "evaluator/number_fields.h"
#include "platform/arithmetic.h"

namespace {

// e^d - 1, from above, for a d that is not negative: below 1/2 it is at most d (1 + d);
// above, the power of the double nearest e, which is within d 2^-53 of e^d in its
// exponent.
double esponenzialeMenoUno(double d) {
    if (d <= 0.5) return d * (1 + d);
    return d < 700 ? power(2.718281828459045, d) * (1 + 0x1p-30) : kMargineInfinito;
}

bool intero(double y) { return std::trunc(y) == y; }

}  // namespace

// a^b against a'^b' for |a' - a| <= ma and |b' - b| <= mb.
double MarginiCampi::potenza(double a, double b, double ma, double mb, double c) {
    const double A = std::fabs(a);
    if (mb == 0 && intero(b)) {
        if (b == 0) return 0;  // 1 whatever the base, 0 included
        if (ma >= A) {
            // The base may be 0 or change its sign: |a'^b| <= (|a| + ma)^b for b above 0.
            if (b < 0) return kMargineInfinito;
            return power(A + ma, b) + std::fabs(c);
        }
    } else if (ma >= A || a < 0) {
        if (a == 0 && ma == 0) return b - mb > 0 ? 0 : kMargineInfinito;
        return kMargineInfinito;  // a base that may not be above 0 to a power that may not be whole
    }
    // With the base's sign kept, a'^b' = a^b e^D for D = b' ln|a'| - b ln|a|:
    // |ln|a'| - ln|a|| <= ma / (|a| - ma), and the exponent's margin weighs ln|a'|.
    const double lambda = ma / (A - ma);
    const double D = std::fabs(b) * lambda + (mb == 0 ? 0 : mb * (std::fabs(logarithm(A)) + lambda));
    // The exact a^b is within an ulp of c, and of the smallest subnormal where c underflowed.
    return (std::fabs(c) * (1 + 0x1p-50) + 0x1p-1074) * esponenzialeMenoUno(piuMargine(D));
}
