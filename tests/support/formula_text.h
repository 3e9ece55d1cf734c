// Texts of the evaluator for the tests. In the tables '@' stands for the NUL of a number
// field's filler, so that "20@000000" is the field of 20.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "evaluator/primitives.h"

// Writes text into vett from position 0, the rest of vett blank; returns its length.
template <std::size_t N>
int16_t mettiTesto(char (&vett)[N], const std::string& text) {
    azzVet(vett);
    for (std::size_t k = 0; k < text.size() && k < N; ++k) vett[k] = text[k] == '@' ? '\0' : text[k];
    return static_cast<int16_t>(text.size());
}

// The first lung characters of vett, a NUL shown as '@'.
template <std::size_t N>
std::string leggiTesto(const char (&vett)[N], int16_t lung) {
    std::string s;
    for (int16_t k = 0; k < lung && k < static_cast<int16_t>(N); ++k) s += vett[k] == '\0' ? '@' : vett[k];
    return s;
}
