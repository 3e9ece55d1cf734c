#include "console/validated_read.h"

#include <cstdlib>

#include "console/check_results.h"
#include "console/formula.h"
#include "console/key_hints.h"
#include "platform/console.h"

namespace {

// Unsigned form: digits, optionally one point followed by at least one digit.
int16_t ctrlSenzaSegno(const char (&min)[kInputSize]) {
    int16_t punto = 0;
    for (int16_t i = 1; i < kInputSize && min[i] != '\0'; ++i) {
        if (min[i] == '.') {
            // The character right after a point is the one examined.
            if (++punto > 1) return kRifiutato;
            if (++i >= kInputSize) return kRifiutato;
        }
        if (!isCifra(min[i])) return kRifiutato;
    }
    return kAccettato;
}

// Signed form: a sign, a digit, then digits and at most one point (which may end it).
int16_t ctrlConSegno(const char (&min)[kInputSize]) {
    if (min[1] == '\0' || min[1] == '.') return kRifiutato;
    int16_t punto = 0;
    for (int16_t i = 1; i < kInputSize && min[i] != '\0'; ++i) {
        if (min[i] == '.') {
            if (++punto > 1) return kRifiutato;
        } else if (!isCifra(min[i])) {
            return kRifiutato;
        }
    }
    return kAccettato;
}

}  // namespace

int16_t ctrl(const char (&min)[kInputSize]) {
    if (isCifra(min[0])) return ctrlSenzaSegno(min);
    if (min[0] == '+' || min[0] == '-') return ctrlConSegno(min);
    return kRifiutato;
}

int16_t valoreIntero(const char (&Input)[kInputSize]) {
    int16_t i = 0;
    bool negativo = Input[0] == '-';
    if (Input[0] == '+' || Input[0] == '-') ++i;
    // Reduced digit by digit, so that a 49-digit word cannot overflow.
    uint16_t valore = 0;
    for (; i < kInputSize && isCifra(Input[i]); ++i)
        valore = static_cast<uint16_t>(valore * 10u + static_cast<uint16_t>(Input[i] - '0'));
    if (negativo) valore = static_cast<uint16_t>(0u - valore);
    return static_cast<int16_t>(valore);
}

// LC_NUMERIC stays "C" for the whole run (only LC_CTYPE is taken from the environment),
// so the point is the decimal point here whatever the user's locale.
double valoreDouble(const char (&Input)[kInputSize]) { return std::strtod(Input, nullptr); }

bool rispostaValida(char (&Input)[kInputSize], int16_t N, int16_t& risposta) {
    readWord(Input);
    if (ctrl(Input) != kAccettato) {
        writeText("Valore non valido");
        return false;
    }
    int16_t valore = valoreIntero(Input);
    if (valore < 1 || valore > N) {
        writeText("Valore non supportato");
        waitKey(kPremiUnTasto);
        return false;
    }
    risposta = valore;
    return true;
}

bool valoreValido(char (&Input)[kInputSize], double& valore) {
    readWord(Input);
    if (ctrl(Input) != kAccettato) return false;
    valore = valoreDouble(Input);
    return true;
}
