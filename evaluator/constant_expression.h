// A constant as a teacher writes it: 2*pi, 1/3, 2*ln(2)-1, rad(2). Unlike the formulas of
// the functions, a constant is read with the usual precedence: powers first (from the
// right), then products and quotients, then sums, each from the left; a sign in front of
// a power takes the power, so -2^2 is -4.
#pragma once

#include <cstdint>

// What became of a constant: accepted, or refused where the fault is, with the reason.
struct EsitoCostante {
    bool accettata = false;
    int16_t posizione = 0;    // the character of the fault, counted from 0
    const char* perche = "";  // why, in CP437
};

// The longest constant read; a longer text is refused at its first character past it.
constexpr int16_t kLongestConstant = 200;

// Reads testo: decimal numbers (digits with a point), pi, e, the program's functions
// sen( cos( tan( rad( ln( with their parentheses, ( ), + - * / ^ and blanks between
// them. Computed in extended precision and rounded once to a double into valore; a lone
// number is read as the dialog reads a number. A result the doubles cannot hold, and an
// operation without a value (a quotient by 0, the logarithm of a number not above 0, the
// square root of a negative number, a power without a real value), are refused at the
// operation.
EsitoCostante leggiCostante(const char* testo, double& valore);
