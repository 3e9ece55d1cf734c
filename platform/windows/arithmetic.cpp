// mingw-w64's functions, replaced where they differ from glibc's or cost much more (measured
// on 10^7 arguments a function, figures in the README):
// - sin and cos use the x87 fsin/fcos, whose reduction by a 66-bit pi is wrong by up to
//   10^9 ulps from about 10^4 on, and cost 3 to 5 times glibc's;
// - tan comes from msvcrt.dll, so that its last bits would depend on the user's Windows;
// - pow takes whole powers by repeated multiplication in double, rounding at every step
//   (x^3 off in 22% of the calls, x^-2 in half), its other powers cost 3 to 6 times
//   glibc's, and one of them left a digit apart in a session (99^x);
// - log costs 5 to 10 times glibc's.
// Each is computed in double-double and rounded once; the special cases of pow (NaNs,
// infinities, zeros) stay mingw-w64's, which are glibc's.
#include <cmath>

#include "platform/accurate_math.h"
#include "platform/arithmetic.h"

double sine(double x) { return accurateSine(x); }
double cosine(double x) { return accurateCosine(x); }
double tangent(double x) { return accurateTangent(x); }
double logarithm(double x) { return accurateLogarithm(x); }
double power(double x, double y) { return accuratePower(x, y); }
