// The abscissas of a sampling loop: a, then each one the one before plus h, the sum
// carried out in extended precision and rounded to a double as it is stored. The rounding
// at every step decides which samples there are near b, so every loop takes them exactly
// this way; the blocks of a parallel loop take them without the chain of roundings.
#pragma once

#include <cstdint>

// The abscissa after ind.
inline double prossimaAscissa(double ind, double h) { return static_cast<double>(static_cast<long double>(ind) + h); }

// Takes up to `massimo` abscissas from ind on (ind itself the first) while they are not
// greater than b, and moves ind past them: the same abscissas, bit for bit, as
// prossimaAscissa one after the other. Writes them to blocco unless it is null; returns
// how many. Its time grows with the runs of equal steps it meets, not with the abscissas,
// when blocco is null.
int16_t ascisseBlocco(double& ind, double b, double h, int16_t massimo, double* blocco);
