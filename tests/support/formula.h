// A formula as the program holds it, for the tests and the benchmarks: the buffer with the
// rest of it blank, the length and the two parenthesis counts.
#pragma once

#include <cstdint>
#include <string>

#include "console/formula.h"

struct Formula {
    Formula() { azzVet(funzione); }
    // The text, and its parentheses counted. A text longer than the buffer keeps its
    // length, so that what is handed on can be refused for it.
    explicit Formula(const std::string& testo) : Formula() {
        for (char c : testo) {
            if (lung < kFormulaSize) funzione[lung] = c;
            ++lung;
            if (c == '(') ++ParOpen;
            if (c == ')') ++ParClos;
        }
    }

    std::string testo() const { return std::string(funzione, static_cast<size_t>(lung)); }

    char funzione[kFormulaSize];
    int16_t lung = 0;
    int16_t ParOpen = 0;
    int16_t ParClos = 0;
};
