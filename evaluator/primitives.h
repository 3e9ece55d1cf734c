// Scanning primitives of the evaluator: small operations on character arrays.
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
