// The formula buffer and the alphabet of its text, shared by the entry, the evaluator and
// the integration.
#pragma once

#include <cstddef>
#include <cstdint>

// The formula buffer: 50 characters with a separate length and no terminator.
constexpr int16_t kFormulaSize = 50;

// Sets every position of vett to a blank.
template <std::size_t N>
void azzVet(char (&vett)[N]) {
    for (std::size_t k = 0; k < N; ++k) vett[k] = ' ';
}

constexpr bool isCifra(char c) { return c >= '0' && c <= '9'; }

// The characters of a number inside a text: digits and the decimal point.
constexpr bool isCifraOPunto(char c) { return isCifra(c) || c == '.'; }

constexpr bool isOperatore(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }
