// glibc's functions as they are: they are the reference the other platforms are measured
// against (every value within one ulp of the correctly rounded one).
#include <cmath>

#include "platform/arithmetic.h"

double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double logarithm(double x) { return std::log(x); }
double power(double x, double y) { return std::pow(x, y); }
