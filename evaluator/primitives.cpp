#include "evaluator/primitives.h"

#include <cstring>

#include "console/function_table.h"

namespace {

// The end of a text of length lung held in an array of size characters.
int16_t fine(int16_t lung, int16_t size) { return lung < size ? lung : size; }

}  // namespace

void copyVet(const char* funzione, int16_t sizeFrom, char* copy, int16_t sizeTo, int16_t lung) {
    const int16_t n = fine(fine(lung, sizeFrom), sizeTo);
    if (n > 0) std::memcpy(copy, funzione, static_cast<std::size_t>(n));
}

int16_t detLVL(const char* studio, int16_t size, int16_t lung) {
    const int16_t n = fine(lung, size);
    int16_t cont = 0, max = 0;
    // The depth can pass its maximum only at a "(": the test is left to those, which keeps
    // the running maximum off the path of every other character.
    for (int16_t k = 0; k < n; ++k) {
        const char c = studio[k];
        if (c == '(') {
            if (++cont > max) max = cont;
        } else if (c == ')') {
            --cont;
        }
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
    const int16_t da = indOpen < 0 ? 0 : indOpen;
    if (da >= n) return 0;
    const void* trovato = std::memchr(funzione + da, ')', static_cast<std::size_t>(n - da));
    return trovato == nullptr ? 0 : static_cast<int16_t>(static_cast<const char*>(trovato) - funzione);
}

void creaStu(char* studio, int16_t sizeTo, int16_t& l, int16_t iOp, int16_t iCl, const char* funzione,
             int16_t sizeFrom) {
    l = 0;
    const int16_t n = fine(iCl, sizeFrom);
    const int16_t da = iOp < 0 ? 0 : static_cast<int16_t>(iOp + 1);
    if (da >= n) return;
    l = fine(static_cast<int16_t>(n - da), sizeTo);
    std::memcpy(studio, funzione + da, static_cast<std::size_t>(l));
}

int16_t contrArg(int16_t iOp, const char* funzione, int16_t size) {
    if (iOp > size) return 0;
    return static_cast<int16_t>(funzioneDavanti(funzione, iOp));
}
