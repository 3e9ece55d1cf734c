#include "reference/primitives.h"

namespace reference {

namespace {

// The end of a text of length lung held in an array of size characters.
int16_t fine(int16_t lung, int16_t size) { return lung < size ? lung : size; }

}  // namespace

void copyVet(const char* funzione, int16_t sizeFrom, char* copy, int16_t sizeTo, int16_t lung) {
    const int16_t n = fine(fine(lung, sizeFrom), sizeTo);
    for (int16_t k = 0; k < n; ++k) copy[k] = funzione[k];
}

int16_t detLVL(const char* studio, int16_t size, int16_t lung) {
    const int16_t n = fine(lung, size);
    int16_t cont = 0, max = 0;
    for (int16_t k = 0; k < n; ++k) {
        if (studio[k] == ')') --cont;
        if (studio[k] == '(') ++cont;
        if (cont > max) max = cont;
    }
    return max;
}

int16_t IndiceOpen(const char* funz, int16_t size, int16_t max, int16_t lung) {
    if (max == 0) return 0;
    const int16_t n = fine(lung, size);
    int16_t cont = 0;
    for (int16_t k = 0; k < n; ++k) {
        if (funz[k] == ')') --cont;
        if (funz[k] == '(') {
            ++cont;
            if (cont == max) return k;
        }
    }
    return 0;
}

int16_t IndiceClose(const char* funzione, int16_t size, int16_t indOpen, int16_t lung) {
    const int16_t n = fine(lung, size);
    for (int16_t k = indOpen < 0 ? 0 : indOpen; k < n; ++k)
        if (funzione[k] == ')') return k;
    return 0;
}

void creaStu(char* studio, int16_t sizeTo, int16_t& l, int16_t iOp, int16_t iCl, const char* funzione,
             int16_t sizeFrom) {
    l = 0;
    const int16_t n = fine(iCl, sizeFrom);
    for (int16_t k = iOp < 0 ? 0 : iOp + 1; k < n && l < sizeTo; ++k) studio[l++] = funzione[k];
}

int16_t contrArg(int16_t iOp, const char* funzione, int16_t size) {
    // Only the last one or two letters of a name are looked at: "n", "s" and "d" stand in
    // front of a "(" only as the ends of function names.
    if (iOp < 2 || iOp > size) return 0;
    switch (funzione[iOp - 1]) {
    case 'n':
        switch (funzione[iOp - 2]) {
        case 'l': return 1;
        case 'a': return 2;
        case 'e': return 3;
        default: return 0;
        }
    case 's': return 4;
    case 'd': return 5;
    default: return 0;
    }
}

}  // namespace reference
