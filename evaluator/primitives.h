// Scanning primitives of the evaluator: small operations on character arrays.
//
// A text is an array of characters with a separate length and no terminator; nothing at
// or beyond the length is read. Each primitive has a core form over a pointer and the
// array's size, which it never passes, and a form over a reference to the array that
// hands the size on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/formula.h"

// A number field: the nine characters that carry a value inside a text.
constexpr int16_t kFieldSize = 9;

// The texts the evaluator rewrites. A reduced group becomes a nine-character field, so a
// text grows by 9 - s for every group of s characters (function name and parentheses
// included) that has been reduced and is not yet inside a reduced group. Every group has
// at least three characters: "(", a digit or "x", ")"; "()" is refused at entry. With k
// such groups side by side (")(" and "x(" are accepted at entry) a text of at most
// kFormulaSize characters grows to at most kFormulaSize + 6k, and k is at most
// kFormulaSize / 3 = 16: "(x)" sixteen times and "+1" grows to 16 * 9 + 2 = 146. The
// longest run of digits and points a number reader can meet is shorter than the text.
constexpr int16_t kShortestGroup = 3;
constexpr int16_t kLongestText = kFormulaSize + (kFormulaSize / kShortestGroup) * (kFieldSize - kShortestGroup);
static_assert(kLongestText == 146);
// One position more than the longest text: the blank behind a text (or behind the group
// copied into the group buffer) ends every scan and every number inside the array.
constexpr int16_t kWorkSize = kLongestText + 1;

// Copies positions 0 to lung - 1 of funzione (the source) to the same positions of copy;
// positions that either array lacks are not copied.
void copyVet(const char* funzione, int16_t sizeFrom, char* copy, int16_t sizeTo, int16_t lung);

// The greatest nesting depth of parentheses in the first lung characters of studio.
int16_t detLVL(const char* studio, int16_t size, int16_t lung);

// The position of the "(" after which the running depth first reaches max: the leftmost
// innermost group at the greatest depth. 0 when max is 0 (the top level).
int16_t IndiceOpen(const char* funz, int16_t size, int16_t max, int16_t lung);

// The position of the first ")" at or after indOpen, or 0 when there is none.
int16_t IndiceClose(const char* funzione, int16_t size, int16_t indOpen, int16_t lung);

// Copies the characters strictly between iOp and iCl of funzione to studio from position
// 0; l receives their number. The rest of studio is left as it was.
void creaStu(char* studio, int16_t sizeTo, int16_t& l, int16_t iOp, int16_t iCl, const char* funzione,
             int16_t sizeFrom);

// The code of the function named in front of the "(" at iOp (a Funzione of
// console/function_table.h: 0 none, 1 ln, 2 tan, 3 sen, 4 cos, 5 rad). Only the last one
// or two letters of a name are looked at.
int16_t contrArg(int16_t iOp, const char* funzione, int16_t size);

template <std::size_t N>
constexpr int16_t dimensione(const char (&)[N]) {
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
