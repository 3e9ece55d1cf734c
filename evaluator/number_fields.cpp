#include "evaluator/number_fields.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/wide.h"

// Every step of an evaluation writes one field and reads numbers back, once for every
// part of an integration: snprintf and strtod would take most of its time. The field is
// written and read here by exact integer arithmetic instead, with the same bytes and the
// same bits; whatever lies outside the cases worked out below goes to snprintf and strtod
// themselves.

namespace {

// The formatter's scratch text: "%.9g" writes at most 16 characters ("-1.23456789e+308")
// and "%.20f" of a magnitude below 1e-4 at most 23 ("-0." and twenty decimals).
constexpr int kScratchSize = 50;
static_assert(kScratchSize >= sizeof "-1.23456789e+308" && kScratchSize >= sizeof "-0." + 20);

// The exponent that "%.9g" wrote into buffer: '+' or '-', or 0 when it wrote none.
char segnoEsponente(const char* buffer) {
    const char* e = std::strchr(buffer, 'e');
    return e == nullptr ? 0 : e[1];
}

// The field as snprintf writes it, for the values the exact formatter leaves alone.
void trasNSStampato(char* studio, int16_t size, double num) {
    char buffer[kScratchSize];
    std::memset(buffer, '0', sizeof buffer);
    std::snprintf(buffer, sizeof buffer, "%.9g", num);
    if (segnoEsponente(buffer) == '-') {
        // Below 1e-4: seven decimals (six when negative), as every other value below 1.
        std::memset(buffer, '0', sizeof buffer);
        std::snprintf(buffer, sizeof buffer, "%.20f", num);
    }
    std::memcpy(studio, buffer, static_cast<std::size_t>(size));
}

constexpr uint64_t kDieciAlla[20] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull,
                                     10000000000000000000ull};

// |v| times 10^k rounded to the nearest integer, an exact half to even, as printf rounds
// its last digit. |v| = m * 2^e exactly, so the product m * 10^k (below 2^53 * 10^20 <
// 2^120) is exact in 128 bits and only the shift by e rounds. For 0 < |v| < 2^52 and
// 0 <= k <= 20, with a result below 2^64.
uint64_t scalaArrotonda(double v, int16_t k) {
    assert(v > 0 && v < 0x1p52 && k >= 0 && k <= 20);
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const auto esponente = static_cast<int16_t>((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((1ull << 52) - 1);
    int16_t e = -1074;  // subnormal
    if (esponente != 0) {
        m |= 1ull << 52;
        e = static_cast<int16_t>(esponente - 1075);
    }
    const u128 dieci = k < 20 ? u128{kDieciAlla[k]} : u128{kDieciAlla[19]} * 10;
    const u128 p = u128{m} * dieci;
    const int16_t s = static_cast<int16_t>(-e);  // at least 1 below 2^52
    if (s >= 128) return 0;                      // p * 2^-s below 2^-8
    u128 q = p >> s;
    const u128 resto = p - (q << s);
    const u128 meta = u128{1} << (s - 1);
    if (resto > meta || (resto == meta && (q & 1) != 0)) ++q;
    return static_cast<uint64_t>(q);
}

// The nine digits "%.9g" keeps of |v| (100000000 <= D < 10^9) and the decimal exponent X
// of the rounded value, for 1e-4 <= |v| < 999999999.5 once rounded. X is first taken from
// the binary exponent (log10(2) is 1233 / 4096 to the precision needed) and a power of
// ten; the range of D corrects what is left, and a D that rounds up to 10^9 belongs to
// the next exponent, where it is computed again.
// The first guess of X: the decimal exponent of |v| itself, or one less where the binary
// exponent and the power of ten nearest to 10^(X + 1) leave it short.
int16_t esponenteDecimale(double v) {
    static constexpr double kDieci[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const auto e2 = static_cast<int16_t>(static_cast<int16_t>((std::bit_cast<uint64_t>(v) >> 52) & 0x7ff) - 1023);
    auto X = static_cast<int16_t>((e2 * 1233) >> 12);
    if (X < -4) X = -4;
    if (X > 8) X = 8;
    if (X < 8 && v >= kDieci[X + 5]) ++X;
    return X;
}

void noveCifre(double v, uint32_t& D, int16_t& X) {
    X = esponenteDecimale(v);
    for (;;) {
        const uint64_t n = scalaArrotonda(v, static_cast<int16_t>(8 - X));
        if (n < kDieciAlla[8] && X > -4) {
            --X;
        } else if (n >= kDieciAlla[9] && X < 8) {
            ++X;
        } else {
            D = static_cast<uint32_t>(n);
            return;
        }
    }
}

// noveCifre by one product in double, where that is exact: false, and D and X unset, where
// noveCifre itself must decide. v * 10^(8 - X) is below 2^30, so its rounding to a double
// is off by at most 2^-24; a fraction more than 2^-20 away from a half rounds to the same
// integer as the exact product would. With the first guess of X, a D outside
// [10^8, 10^9) (a carry into a tenth digit) is left to noveCifre too.
bool noveCifreInDouble(double v, uint32_t& D, int16_t& X) {
    static constexpr double kScala[] = {1e12, 1e11, 1e10, 1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
    const int16_t e = esponenteDecimale(v);
    const double t = v * kScala[e + 4];
    if (!(t < 1e9)) return false;
    const auto intera = static_cast<uint32_t>(t);
    const double frazione = t - intera;  // exact
    if (std::fabs(frazione - 0.5) < 0x1p-20) return false;
    const uint32_t n = frazione > 0.5 ? intera + 1 : intera;
    if (n < kDieciAlla[8] || n >= kDieciAlla[9]) return false;
    D = n;
    X = e;
    return true;
}

// "00" to "99", for two digits at a time.
constexpr char kCoppie[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                           "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                           "8081828384858687888990919293949596979899";

// The two digits of n (below 100).
const char* coppia(uint32_t n) { return &kCoppie[std::size_t{2} * n]; }

// Writes the nine digits of D (below 10^9) into cifre, two at a time and the first five
// apart from the last four, which shortens the chain of divisions.
void scriviCifre(uint32_t D, char* cifre) {
    uint32_t alte = D / 10000;
    const uint32_t basse = D % 10000;
    std::memcpy(&cifre[7], coppia(basse % 100), 2);
    std::memcpy(&cifre[5], coppia(basse / 100), 2);
    std::memcpy(&cifre[3], coppia(alte % 100), 2);
    alte /= 100;
    std::memcpy(&cifre[1], coppia(alte % 100), 2);
    cifre[0] = static_cast<char>('0' + alte / 100);
}

constexpr double kPotenzeDieci[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Takes the character at testo[0], whatever it is, and the run of digits and points behind
// it, at most limite characters in all, and returns their number. The decimal reading of
// them goes into valore when it is exact in double: a "-", a digit or a point first, at
// most 19 digits that make an integer up to 2^53, at most 22 decimals; a second point ends
// the number but not the run. esatto is false otherwise, and for a text with no digit.
int16_t leggiNumero(const char* testo, int16_t limite, double& valore, bool& esatto) {
    int16_t k = 0;
    const bool negativo = testo[0] == '-';
    esatto = true;
    if (negativo) {
        k = 1;
    } else if (!isCifraOPunto(testo[0])) {
        esatto = false;
        k = 1;
    }
    uint64_t m = 0;
    int16_t cifre = 0, decimali = 0;
    for (; k < limite && isCifra(testo[k]); ++k, ++cifre) m = m * 10 + static_cast<uint64_t>(testo[k] - '0');
    if (k < limite && testo[k] == '.') {
        for (++k; k < limite && isCifra(testo[k]); ++k, ++cifre, ++decimali)
            m = m * 10 + static_cast<uint64_t>(testo[k] - '0');
        while (k < limite && isCifraOPunto(testo[k])) ++k;
    }
    // More than 19 digits may have wrapped m round: they are left to strtod.
    if (cifre == 0 || cifre > 19 || m > (1ull << 53) || decimali > 22) esatto = false;
    if (esatto) {
        // m and 10^decimali are exact doubles, so one division in double is the correctly
        // rounded value of the text, which is what strtod gives. Not in long double:
        // rounding twice would differ in the last bit.
        valore = static_cast<double>(m) / kPotenzeDieci[decimali];
        if (negativo) valore = -valore;
    }
    return k;
}

// D / 10^k for the k that valoreCampo drops (0 to 6), each by a constant divisor, which
// the compiler turns into a multiplication.
uint32_t tagliaCifre(uint32_t D, int16_t k) {
    switch (k) {
    case 0: return D;
    case 1: return D / 10;
    case 2: return D / 100;
    case 3: return D / 1000;
    case 4: return D / 10000;
    case 5: return D / 100000;
    default: return D / 1000000;
    }
}

// Where the cut of the nine characters falls for the nine digits of a value of decimal
// exponent X (at least -4), behind a "-" when segno is 1: d of the digits kept are
// decimals, and the cut drops the last tolte of the nine. With X >= 0 the sign, X + 1
// digits and the point leave 7 - segno - X decimals, none once the point is at the ninth
// character or beyond ("12345678." and "123456789" read as integers); below 1, "0." and
// the zeros in front of the digits always leave 7 - segno.
inline void taglio(int16_t X, int16_t segno, int16_t& d, int16_t& tolte) {
    d = 0;
    if (X < 0) {
        d = static_cast<int16_t>(7 - segno);
        tolte = static_cast<int16_t>(1 + segno - X);
    } else if (X < 7 - segno) {
        d = static_cast<int16_t>(7 - segno - X);
        tolte = static_cast<int16_t>(1 + segno);
    } else {
        tolte = X == 8 - segno ? segno : static_cast<int16_t>(1 + segno);
    }
}

}  // namespace

double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus) {
    aus = inizio;
    if (inizio < 0 || inizio >= kWorkSize) return 0.0;
    // The run is never longer than the text it stands in; the bound only keeps it, and
    // the blank behind it in the scratch text below, inside their arrays.
    const int16_t limite = inizio == 0 ? kWorkSize - 1 : kWorkSize - inizio;
    double valore = 0.0;
    bool esatto = false;
    const int16_t n = leggiNumero(&studio[inizio], limite, valore, esatto);
    aus = static_cast<int16_t>(inizio + n);
    if (esatto) return valore;

    char servizio[kWorkSize];
    azzVet(servizio);
    servizio[kWorkSize - 1] = '\0';
    for (int16_t k = 0; k < n; ++k) servizio[k] = studio[inizio + k];
    return std::strtod(servizio, nullptr);
}

double leggiCampo(const char (&funz2)[kWorkSize]) {
    double valore = 0.0;
    bool esatto = false;
    const int16_t n = leggiNumero(funz2, kFieldSize, valore, esatto);
    // A field holds nothing else in front of its NUL: anything there goes to strtod.
    if (esatto && (n == kFieldSize || funz2[n] == '\0')) return valore;

    char campo[kFieldSize + 1];
    for (int16_t k = 0; k < kFieldSize; ++k) campo[k] = funz2[k];
    campo[kFieldSize] = '\0';
    // strtod, the value atof gives, but linked in: atof would be msvcrt.dll's on Windows.
    return std::strtod(campo, nullptr);
}

void trasNS(char* studio, int16_t size, double num) {
    if (size > kFieldSize) size = kFieldSize;
    if (size <= 0) return;
    const double v = std::fabs(num);
    // NaN, infinities and what "%.9g" writes with a positive exponent.
    if (!(v < 999999999.5)) {
        trasNSStampato(studio, size, num);
        return;
    }
    // The printed text, at most "-0.0000" and nine digits, then its NUL and the "0" fillers.
    char testo[24];
    static_assert(sizeof testo >= sizeof "-0.0000" + 9);
    std::memset(testo, '0', sizeof testo);
    int16_t n = 0;
    if (std::signbit(num)) testo[n++] = '-';
    if (v == 0) {
        ++n;
    } else if (v < 1e-4 && scalaArrotonda(v, 13) < kDieciAlla[9]) {
        // "%.9g" would write an exponent: "%.20f" instead, whose first nine characters
        // are "0.0000" and three decimals, or "-0.0000" and two. Its rounding at the
        // twentieth decimal may carry into them.
        const uint64_t R = scalaArrotonda(v, 20);
        testo[n + 1] = '.';
        scriviCifre(static_cast<uint32_t>(R / kDieciAlla[11]), &testo[n + 2]);  // decimals 1 to 9
        n = static_cast<int16_t>(n + 11);
    } else {
        uint32_t D = 0;
        int16_t X = 0;
        noveCifre(v, D, X);
        int16_t ultima = 8;  // the last digit kept: trailing zeros of the decimals go
        for (uint32_t r = D; ultima > X && ultima > 0 && r % 10 == 0; r /= 10) --ultima;
        if (X >= 0) {
            char cifre[9];
            scriviCifre(D, cifre);
            for (int16_t k = 0; k <= X; ++k) testo[n++] = cifre[k];
            if (ultima > X) {
                testo[n++] = '.';
                for (int16_t k = static_cast<int16_t>(X + 1); k <= ultima; ++k) testo[n++] = cifre[k];
            }
        } else {
            testo[n + 1] = '.';
            n = static_cast<int16_t>(n + 1 - X);  // "0." and the zeros in front of the digits
            scriviCifre(D, &testo[n]);
            n = static_cast<int16_t>(n + ultima + 1);
        }
    }
    testo[n] = '\0';
    std::memcpy(studio, testo, static_cast<std::size_t>(size));
}

namespace {

// The value the field of num reads back as and, with kErrore, how far it can lie from num
// in errore: one reckoning of the digits for both.
template <bool kErrore>
[[gnu::always_inline]] inline double campoDi(double num, double* errore) {
    const double v = std::fabs(num);
    if (v == 0) {
        if constexpr (kErrore) *errore = 0;
        return num;  // "0" or "-0"
    }
    // The field holds the first digits of the printed text, N, as many as the nine
    // characters keep, and d of them are decimals: it reads N / 10^d, negated behind a
    // "-". N and 10^d are exact doubles, so the one division rounds correctly, as the
    // reader's does.
    const int16_t segno = std::signbit(num) ? 1 : 0;
    uint64_t N = 0;
    int16_t d = 0;
    double e = 0;
    if (v < 1e-4 && scalaArrotonda(v, 13) < kDieciAlla[9]) {
        // "%.20f": "0.0000" and three decimals, or "-0.0000" and two; decimals 1 to 20
        // are those of R.
        d = static_cast<int16_t>(kFieldSize - 2 - segno);
        N = scalaArrotonda(v, 20) / kDieciAlla[20 - d];
        // Cut after its last decimal: less than a unit of it. The cut goes towards 0, so a
        // smaller value is off by no more than itself and the rounding at the twentieth
        // decimal.
        if constexpr (kErrore) e = std::fmin(1 / kPotenzeDieci[d], v + 1e-20);
    } else {
        // "%.9g" prints the nine digits of D less its trailing decimal zeros, but the
        // zeros do not change the value: N / 10^d may keep them.
        uint32_t D = 0;
        int16_t X = 0;
        if (!noveCifreInDouble(v, D, X)) noveCifre(v, D, X);
        int16_t tolte = 0;
        taglio(X, segno, d, tolte);
        N = tagliaCifre(D, tolte);
        if constexpr (kErrore) {
            // In units of the ninth digit: the printing's rounding, half of one, and the
            // digits that the cut drops, fewer than 10^tolte.
            const double unita = X >= 8 ? kPotenzeDieci[X - 8] : 1 / kPotenzeDieci[8 - X];
            e = (tolte == 0 ? 0.5 : kPotenzeDieci[tolte] - 0.5) * unita;
        }
    }
    // The bound is itself rounded, and the decimal value of the field is read back as the
    // double nearest to it: a few units of the last bit more.
    if constexpr (kErrore) *errore = e * (1 + 0x1p-48) + v * 0x1p-52;
    const double valore = static_cast<double>(N) / kPotenzeDieci[d];
    return segno == 1 ? -valore : valore;
}

}  // namespace

double valoreCampo(double num) { return campoDi<false>(num, nullptr); }

double erroreCampo(double num) {
    double errore = 0;
    campoDi<true>(num, &errore);
    return errore;
}

[[gnu::cold]] bool inCampoEsatto(double num, double& valore) {
    if (fuoriCampo(num) == 1) return false;
    valore = valoreCampo(num);
    return true;
}

int16_t fuoriCampo(double num) {
    if (!std::isfinite(num)) return 1;
    const double v = std::fabs(num);
    // "%.9g" writes a positive exponent from 999999999.5 on: an exact half rounds to the
    // even 1000000000.
    if (v >= 999999999.5) return 1;
    // A negative value of nine digits in front of the point ("-123456789") would lose its
    // last digit to the cut and read ten times smaller: from 99999999.95 on, which rounds
    // to 100000000. No double is that half, and ten times a double is exact in extended
    // precision.
    if (num < 0 && static_cast<long double>(v) * 10 >= 999999999.5L) return 1;
    return 0;
}

void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung) {
    // The tail moves first, in place, and the field is then written straight in front of
    // it: no scratch texts, and no copy of characters that have just been written one by
    // one (reading them back in wider pieces would wait for them). The text of an
    // accepted formula always fits (see kLongestText); what would pass that length is
    // dropped, so the blank behind a text always has its place.
    const int16_t inizio = op < 0 ? 0 : op;
    const int16_t da = cl + 1 < 0 ? 0 : static_cast<int16_t>(cl + 1);
    const int16_t fine = lung < kWorkSize ? lung : kWorkSize;
    int16_t campo = kLongestText - inizio < kFieldSize ? static_cast<int16_t>(kLongestText - inizio) : kFieldSize;
    if (campo < 0) campo = 0;
    const int16_t dove = static_cast<int16_t>(inizio + campo);
    int16_t t = fine > da ? static_cast<int16_t>(fine - da) : 0;
    if (t > kLongestText - dove) t = static_cast<int16_t>(kLongestText - dove);
    if (t < 0) t = 0;
    if (t > 0) std::memmove(&funzione[dove], &funzione[da], static_cast<std::size_t>(t));
    trasNS(&funzione[inizio], campo, accum);
    lung = static_cast<int16_t>(dove + t);
}
