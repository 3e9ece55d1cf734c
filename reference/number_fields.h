// The frozen plain rendering of the number fields, kept for the differential tests and the benchmarks.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus);

void trasNS(char (&studio)[kFieldSize], double num);

int16_t fuoriCampo(double num);

void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung);

}  // namespace reference
