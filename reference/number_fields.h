// Numbers inside the formula text: the reader, the nine-character number field and the
// splice of a field into a text.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

// Reads the number that begins at inizio in studio: the character there, whatever it is,
// and the run of digits and points behind it, read as atof reads it. aus receives the
// position of the first character after the number. studio is not changed.
double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus);

// Writes the number field of num into studio: "%.9g" cut to nine characters, a short
// text followed by its NUL and "0" fillers. A value that "%.9g" writes with a negative
// exponent is written in fixed notation instead ("%.20f" cut to nine characters), so that
// the reader takes it back: 1e-6 becomes 0.0000010.
void trasNS(char (&studio)[kFieldSize], double num);

// 1 when num cannot be carried by a number field: it is not finite, or "%.9g" writes it
// with a positive exponent (magnitude 1e9 or more once rounded to nine digits), or the
// cut to nine characters would drop a digit in front of the point (a negative value of
// nine digits there: -123456789); else 0.
int16_t fuoriCampo(double num);

// Replaces positions op to cl of funzione by the number field of accum, moves the
// characters behind cl to follow the field, and updates lung.
void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung);

}  // namespace reference
