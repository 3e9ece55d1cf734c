// The frozen plain rendering of the scanning primitives, kept for the differential tests and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reference {

// The sizes of console/formula.h and evaluator/primitives.h, where they are derived.
constexpr int16_t kFormulaSize = 50;
constexpr int16_t kFieldSize = 9;
constexpr int16_t kShortestGroup = 3;
// Reducing a group such as "(x)" to a nine-character field adds six characters: 50 + 16 * 6 = 146,
// with 50 / 3 cut to 16.
constexpr int16_t kLongestText = kFormulaSize + (kFormulaSize / kShortestGroup) * (kFieldSize - kShortestGroup);
static_assert(kLongestText == 146);
// The extra place leaves a blank behind even the longest text, which ends the digits of a number
// standing last.
constexpr int16_t kWorkSize = kLongestText + 1;

// Fills with blanks and writes no NUL, so a text's length has to travel beside its array.
template <std::size_t N>
void azzVet(char (&vett)[N]) {
    for (std::size_t k = 0; k < N; ++k) vett[k] = ' ';
}

// Copies at most the smallest of lung and both sizes; the rest of copy keeps its contents.
void copyVet(const char* funzione, int16_t sizeFrom, char* copy, int16_t sizeTo, int16_t lung);

int16_t detLVL(const char* studio, int16_t size, int16_t lung);

// In "x+(2*(x+1))" detLVL gives 2 and this gives 5. A result of 0 can also mean that nothing was
// found.
int16_t IndiceOpen(const char* funz, int16_t size, int16_t max, int16_t lung);

// The first ")" from indOpen on is the matching one only because indOpen starts a deepest group.
int16_t IndiceClose(const char* funzione, int16_t size, int16_t indOpen, int16_t lung);

void creaStu(char* studio, int16_t sizeTo, int16_t& l, int16_t iOp, int16_t iCl, const char* funzione,
             int16_t sizeFrom);

// Gives 0 for a plain "(", which newton leaves without a function call.
int16_t contrArg(int16_t iOp, const char* funzione, int16_t size);

template <std::size_t N>
constexpr int16_t dimensione(const char (&)[N]) {
    // Keeps the narrowing cast below from changing the size.
    static_assert(N <= INT16_MAX, "positions are 16-bit");
    return static_cast<int16_t>(N);
}

template <std::size_t N, std::size_t M>
void copyVet(const char (&funzione)[N], char (&copy)[M], int16_t lung) {
    copyVet(funzione, dimensione(funzione), copy, dimensione(copy), lung);
}

template <std::size_t N>
int16_t detLVL(const char (&studio)[N], int16_t lung) {
    return detLVL(studio, dimensione(studio), lung);
}

template <std::size_t N>
int16_t IndiceOpen(const char (&funz)[N], int16_t max, int16_t lung) {
    return IndiceOpen(funz, dimensione(funz), max, lung);
}

template <std::size_t N>
int16_t IndiceClose(const char (&funzione)[N], int16_t indOpen, int16_t lung) {
    return IndiceClose(funzione, dimensione(funzione), indOpen, lung);
}

template <std::size_t N, std::size_t M>
void creaStu(char (&studio)[N], int16_t& l, int16_t iOp, int16_t iCl, const char (&funzione)[M]) {
    creaStu(studio, dimensione(studio), l, iOp, iCl, funzione, dimensione(funzione));
}

template <std::size_t N>
int16_t contrArg(int16_t iOp, const char (&funzione)[N]) {
    return contrArg(iOp, funzione, dimensione(funzione));
}

}  // namespace reference
