#include "reference/number_fields.h"
#include "console/formula.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace reference {

namespace {

// The formatter's scratch text: "%.9g" writes at most 16 characters ("-1.23456789e+308")
// and "%.20f" of a magnitude below 1e-4 at most 23 ("-0." and twenty decimals).
constexpr int kScratchSize = 50;

// The exponent that "%.9g" wrote into buffer: '+' or '-', or 0 when it wrote none.
char segnoEsponente(const char* buffer) {
    const char* e = std::strchr(buffer, 'e');
    return e == nullptr ? 0 : e[1];
}

}  // namespace

double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus) {
    aus = inizio;
    if (inizio < 0 || inizio >= kWorkSize) return 0.0;
    char servizio[kWorkSize];
    azzVet(servizio);
    // The run is never longer than the text it stands in, so a blank always follows it;
    // the NUL at the end only keeps the conversion inside the array whatever it is given.
    servizio[kWorkSize - 1] = '\0';
    int16_t i = 0;
    servizio[i++] = studio[aus++];
    while (aus < kWorkSize && i < kWorkSize - 1 && isCifraOPunto(studio[aus])) servizio[i++] = studio[aus++];
    return std::strtod(servizio, nullptr);
}

void trasNS(char (&studio)[kFieldSize], double num) {
    char buffer[kScratchSize];
    std::memset(buffer, '0', sizeof buffer);
    std::snprintf(buffer, sizeof buffer, "%.9g", num);
    if (segnoEsponente(buffer) == '-') {
        // Below 1e-4: seven decimals (six when negative), as every other value below 1.
        std::memset(buffer, '0', sizeof buffer);
        std::snprintf(buffer, sizeof buffer, "%.20f", num);
    }
    std::memcpy(studio, buffer, kFieldSize);
}

int16_t fuoriCampo(double num) {
    if (!std::isfinite(num)) return 1;
    char buffer[kScratchSize];
    std::snprintf(buffer, sizeof buffer, "%.9g", num);
    if (segnoEsponente(buffer) == '+') return 1;
    // A negative value of nine digits in front of the point ("-123456789") would lose
    // its last digit to the cut and read ten times smaller.
    return std::strcspn(buffer, ".") > static_cast<std::size_t>(kFieldSize) ? 1 : 0;
}

void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung) {
    char copy[kWorkSize];
    char num[kFieldSize];
    azzVet(copy);
    azzVet(num);
    trasNS(num, accum);
    int16_t t = 0;
    for (int16_t k = cl + 1; k < lung && k < kWorkSize; ++k) copy[t++] = funzione[k];
    // The text of an accepted formula always fits (see kLongestText); what would pass
    // that length is dropped, so the blank behind a text always has its place.
    lung = op < 0 ? 0 : op;
    for (int16_t k = 0; k < kFieldSize && lung < kLongestText; ++k) funzione[lung++] = num[k];
    for (int16_t k = 0; k < t && lung < kLongestText; ++k) funzione[lung++] = copy[k];
}

}  // namespace reference
