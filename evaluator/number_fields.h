// Numbers inside the formula text: the reader, the nine-character number field and the
// splice of a field into a text.
#pragma once

#include <cstdint>

#include "evaluator/primitives.h"

// Reads the number that begins at inizio in studio: the character there, whatever it is,
// and the run of digits and points behind it, read as atof reads it. aus receives the
// position of the first character after the number. studio is not changed.
double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus);

// The value of the field at the start of funz2, as atof reads its nine characters: the
// reading ends at the field's NUL, or after the nine characters when it has no filler.
double leggiCampo(const char (&funz2)[kWorkSize]);

// Writes the number field of num into studio: "%.9g" cut to nine characters, a short
// text followed by its NUL and "0" fillers. A value that "%.9g" writes with a negative
// exponent is written in fixed notation instead ("%.20f" cut to nine characters), so that
// the reader takes it back: 1e-6 becomes 0.0000010. The core form writes the first size
// characters of the field (at most nine) at studio; nothing else there changes.
void trasNS(char* studio, int16_t size, double num);
inline void trasNS(char (&studio)[kFieldSize], double num) { trasNS(studio, kFieldSize, num); }

// 1 when num cannot be carried by a number field: it is not finite, or "%.9g" writes it
// with a positive exponent (magnitude 1e9 or more once rounded to nine digits), or the
// cut to nine characters would drop a digit in front of the point (a negative value of
// nine digits there: -123456789); else 0.
int16_t fuoriCampo(double num);

// The value the number field of num reads back as, by Cifra from its first character or by
// leggiCampo, computed without writing the field; for a num that a field carries
// (fuoriCampo(num) is 0). A field that starts with "-" reads back negative.
double valoreCampo(double num);

// How far the value the field of num reads back as (valoreCampo) can lie from num, for a
// num that a field carries. The field keeps the first digits of num printed to nine
// significant digits, cut to nine characters: where the cut drops only zeros, it is off
// by the printing's rounding, at most half a unit of the ninth digit; where it drops
// other digits, by less than a whole unit of the last digit it keeps, not half of one.
// Below 1e-4 ("%.20f"), by less than a unit of its seventh decimal, the sixth behind a
// "-", and by no more than num itself. 0 for 0.
double erroreCampo(double num);
// Both at once: the value the field reads back as, and erroreCampo(num) in errore.
double valoreCampo(double num, double& errore);

// Replaces positions op to cl of funzione by the number field of accum, moves the
// characters behind cl to follow the field, and updates lung.
void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung);
