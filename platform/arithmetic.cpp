// The x87 control word is the one setting of the floating-point unit the results depend on.
#include "platform/arithmetic.h"

#include <cmath>

// Set on every platform, not only where a thread may start otherwise: a library loaded
// into the process may have changed it.
void prepareArithmetic() {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // Bits 8-9 are the precision (11: 64-bit significand), bits 10-11 the rounding (00:
    // to nearest); the exception masks stay as they are.
    control = static_cast<unsigned short>((control & ~0x0F00U) | 0x0300U);
    __asm__ volatile("fldcw %0" : : "m"(control));
}

double x87Sum(double p, double q) { return static_cast<double>(static_cast<long double>(p) + q); }

long double sineExtended(long double x) { return std::sin(x); }
long double cosineExtended(long double x) { return std::cos(x); }
long double tangentExtended(long double x) { return std::tan(x); }
long double logarithmExtended(long double x) { return std::log(x); }
long double powerExtended(long double x, long double y) { return std::pow(x, y); }
