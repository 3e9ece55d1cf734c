// The sums of the command-line mode's methods beyond the dialog's loops: the dialog's
// rectangles and trapezoids at the textbook's nodes a + k*h, the midpoint rule, Simpson's
// rule, and the Richardson extrapolations of Romberg's table.
#pragma once

#include <cstdint>

#include "integration/sample_loop.h"

// The nodes a + k*h, k = 0 .. floor(parti), each computed in extended precision and rounded
// once; for a whole parti the last is b itself, as the textbooks and linspace take it.
double nodoEsatto(double a, double b, double h, double parti, int64_t k);
// How many nodes a + k*h there are: the whole parts and one.
int64_t nodiEsatti(double parti);

// The samples at the nodes a + k*h in order, with the progress and Esc of the dialog's
// loops; campioni counts them. False when Esc was pressed.
bool campionaEsatti(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                    Raccoglitore raccogli, int64_t& campioni);

// The dialog's sums at the nodes a + k*h: the same additions as its loops, other abscissas.
bool sommeRettangoliEsatte(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                           double& som, double& prim, double& ulti, int64_t& campioni);
bool sommaTrapeziEsatta(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                        double& som, int64_t& campioni);

// The midpoint rule over the whole parts: h times the sum of f at a + (k + 1/2)h.
bool puntoMedio(Valutatore valuta, Segnalazioni& segnalazioni, double a, double h, double parti,
                long double& integrale, int64_t& campioni);

// Simpson's rule, h/3 (f0 + 4 f1 + 2 f2 + ... + 4 f(n-1) + fn), over the nodes that esatti
// chooses (the dialog's accumulated ones otherwise). Whatever the last sample's place, it
// counts once, as in the dialog's trapezoids; a single sample gives 0.
bool simpson(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti, bool esatti,
             long double& integrale, int64_t& campioni);

// The next row of a Romberg table from the trapezoid value of its level: R1 = trapezio,
// Rj = R(j-1) + (R(j-1) - the row before's R(j-1)) / (4^(j-1) - 1), in extended precision.
// riga gets livello + 1 entries, prima holds livello of them.
void rigaRomberg(long double trapezio, const long double* prima, int16_t livello, long double* riga);
