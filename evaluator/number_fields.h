// Numbers inside the formula text: the reader, the nine-character number field and the
// splice of a field into a text.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "evaluator/primitives.h"
#include "platform/wide.h"

// Reads the number that begins at inizio in studio: the character there, whatever it is,
// and the run of digits and points behind it, read as atof reads it. aus receives the
// position of the first character after the number. studio is not changed.
double Cifra(const char (&studio)[kWorkSize], int16_t inizio, int16_t& aus);

// The value of the field at the start of funz2, as atof reads its nine characters: the
// reading ends at the field's NUL, or after the nine characters when it has no filler.
double leggiCampo(const char (&funz2)[kWorkSize]);

// Writes the number field of num into studio: "%.9g" cut to nine characters, a short
// text followed by its NUL and "0" fillers. A value that "%.9g" writes with a negative
// exponent is written in fixed notation instead ("%.20f" cut to nine characters), so that
// the reader takes it back: 1e-6 becomes 0.0000010. The core form writes the first size
// characters of the field (at most nine) at studio; nothing else there changes.
void trasNS(char* studio, int16_t size, double num);
inline void trasNS(char (&studio)[kFieldSize], double num) { trasNS(studio, kFieldSize, num); }

// 1 when num cannot be carried by a number field: it is not finite, or "%.9g" writes it
// with a positive exponent (magnitude 1e9 or more once rounded to nine digits), or the
// cut to nine characters would drop a digit in front of the point (a negative value of
// nine digits there: -123456789); else 0.
int16_t fuoriCampo(double num);

// The value the number field of num reads back as, by Cifra from its first character or by
// leggiCampo, computed without writing the field; for a num that a field carries
// (fuoriCampo(num) is 0). A field that starts with "-" reads back negative. Exact
// integer arithmetic; inCampo below gives the same bits faster, and comes here where it
// cannot be sure.
double valoreCampo(double num);

// fuoriCampo and valoreCampo in one: false when no field can carry num; otherwise true,
// with valore the value its field reads back as, the same bits as valoreCampo(num).
// Inline, for the plan, which calls it once a step at every sample.
inline bool inCampo(double num, double& valore);

// How far the value the field of num reads back as (valoreCampo) can lie from num, for a
// num that a field carries. The field keeps the first digits of num printed to nine
// significant digits, cut to nine characters: where it keeps all nine, it is off by the
// printing's rounding, at most half a unit of the ninth digit; where the cut drops t of
// them, by that and by the digits dropped, less than a whole unit of the last digit it
// keeps, not half of one: (10^t - 1/2) units of the ninth digit. Below 1e-4 ("%.20f"), by
// less than a unit of its seventh decimal, the sixth behind a "-", and by no more than
// num itself. 0 for 0.
double erroreCampo(double num);

// Replaces positions op to cl of funzione by the number field of accum, moves the
// characters behind cl to follow the field, and updates lung.
void f5funz(char (&funzione)[kWorkSize], double accum, int16_t op, int16_t cl, int16_t& lung);

// How inCampo rounds. The field of a magnitude v keeps N / 10^d: the first digits of v
// rounded to nine significant digits, d of them decimals, and t more digits of that
// rounding cut (below 1e-4 those of "%.20f", t reaching the twentieth decimal). d and t
// follow from the sign and from the decimal exponent of the rounding: a row of the
// format. Rounding and then cutting t digits is one floor, N = floor(v * 10^d + 0.5 *
// 10^-t), the half of the rounding carried down by the cut; a tie, which "%.9g" rounds to
// even, changes N only where t is 0, and those come out uncertain below.
//
// The row follows from the binary exponent: a binade holds at most one threshold where
// the rounding reaches the next power of ten, and the smallest double at or above it is
// found at compile time. The floor is taken in double as the nearest integer to q = v *
// 10^d + (0.5 * 10^-t - 0.5), by adding and taking away 1.5 * 2^52, and q is off the exact
// value by less than a quarter of the margin each row keeps: where q is farther than the
// margin from the middle between two integers, its nearest integer is N. Nearer, less
// than 2^-20 of a unit in any row (near a nine-digit tie, or a short decimal below 1e-4),
// valoreCampo decides, and it also takes the values no field carries, whose rows give NaN.
// Then N / 10^d with no division: 1 / 10^d split into a head of 23 significant bits and
// the tail rounded, N times the head exact for N below 2^30, and N * head + N * tail
// rounded once is the quotient rounded, as the sweep of the field checks for every N
// below 10^8 and every d.

// One row: q = num * scala + mezzo, certain where |q - N| <= certezza, the value N *
// testa + N * coda. The rows of a negative num have scala, testa and coda negated, so that
// q is the same and the value comes out negative.
struct RigaCampo {
    double scala, mezzo, certezza, testa, coda;
};

// The rows of one binade of one sign: riga[0] below soglia, riga[1] from it on.
struct alignas(128) BinadeCampo {
    double soglia;
    RigaCampo riga[2];
};

constexpr double dieciAllaCampo(int16_t k) {
    double p = 1;
    for (int16_t i = 0; i < k; ++i) p *= 10;  // exact up to 10^22
    return p;
}

// The smallest double at or above (2 * 10^9 - 1) / (2 * 10^(8 - X)), the magnitude from
// which the nine-digit rounding has the decimal exponent X + 1; X from -5 to 8.
constexpr double sogliaCampo(int16_t X) {
    const uint64_t numeratore = 1999999999;
    const double denominatore = 2 * dieciAllaCampo(static_cast<int16_t>(8 - X));  // exact: 2 * 10^13 at most
    const double vicina = static_cast<double>(numeratore) / denominatore;         // correctly rounded
    const uint64_t bits = std::bit_cast<uint64_t>(vicina);
    const u128 m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;  // vicina = m * 2^e, e below 0 here
    // vicina is at or above the threshold when m * denominatore >= numeratore * 2^-e.
    const bool sopra = m * static_cast<uint64_t>(denominatore) >= u128{numeratore} << -e;
    return sopra ? vicina : std::bit_cast<double>(bits + 1);
}

// The decimal exponent of the nine-digit rounding of v, -5 for what "%.20f" writes, 9 for
// what "%.9g" writes with an exponent.
constexpr int16_t esponenteCampo(double v) {
    int16_t X = -5;
    while (X < 9 && v >= sogliaCampo(X)) ++X;
    return X;
}

// The row of the decimal exponent X and the sign segno (1 for a negative value): a field
// of "-" and eight characters keeps one digit fewer. NaN where no field carries it.
constexpr RigaCampo rigaCampo(int16_t segno, int16_t X) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (X > 8 - segno) return {kNaN, kNaN, 0, 0, 0};
    int16_t d = 0, t = 0;
    if (X < -4) {
        d = static_cast<int16_t>(7 - segno);
        t = static_cast<int16_t>(20 - d);
    } else if (X < 0) {
        d = static_cast<int16_t>(7 - segno);
        t = static_cast<int16_t>(1 + segno - X);
    } else if (X < 7 - segno) {
        d = static_cast<int16_t>(7 - segno - X);
        t = static_cast<int16_t>(1 + segno);
    } else {
        t = static_cast<int16_t>(X == 8 - segno ? segno : 1 + segno);
    }
    const double scala = dieciAllaCampo(d);
    // q is below 10^(9 - t): v * scala and the sum are each rounded by at most 2^-53 of
    // it, the constant by 2^-54, and the margin is four times that.
    const double margine = (dieciAllaCampo(static_cast<int16_t>(9 - t)) + 1) * 0x1p-50;
    const double testa = std::bit_cast<double>(std::bit_cast<uint64_t>(1 / scala) & ~((uint64_t{1} << 30) - 1));
    // 1 - testa * scala is exact (testa * scala has at most 41 bits), so one division
    // rounds the tail correctly.
    const double coda = (1 - testa * scala) / scala;
    const double segnato = segno == 1 ? -1.0 : 1.0;
    return {segnato * scala, 0.5 / dieciAllaCampo(t) - 0.5, 0.5 - margine, segnato * testa, segnato * coda};
}

// The row of the magnitudes whose field reads 0 (or -0) whatever they are: q is -0.25.
constexpr RigaCampo rigaZero(int16_t segno) {
    const double zero = segno == 1 ? -0.0 : 0.0;
    return {0, -0.25, 0.5, zero, zero};
}

// The table of inCampo: the binade entries and, for every sign and exponent, the entry
// of its binade.
struct TabellaCampo {
    static constexpr int16_t kEntries = 3 + 2 * 64;
    BinadeCampo binade[kEntries];
    uint8_t indice[4096];  // by the top twelve bits of a double
};

constexpr TabellaCampo tabellaCampo() {
    TabellaCampo tabella{};
    // Entry 0: no field carries it; entries 1 and 2: the field reads 0, or -0.
    tabella.binade[0] = {0, {rigaCampo(0, 9), rigaCampo(0, 9)}};
    tabella.binade[1] = {0, {rigaZero(0), rigaZero(0)}};
    tabella.binade[2] = {0, {rigaZero(1), rigaZero(1)}};
    int16_t n = 3;
    for (int16_t segno = 0; segno < 2; ++segno) {
        for (int16_t esponente = 0; esponente < 2048; ++esponente) {
            uint8_t& voce = tabella.indice[segno * 2048 + esponente];
            voce = 0;
            if (esponente == 2047) continue;
            // The binade [basso, alto); the first one from 0, the subnormals.
            const double basso = esponente == 0 ? 0.0 : std::bit_cast<double>(uint64_t{uint16_t(esponente)} << 52);
            const double alto = std::bit_cast<double>(uint64_t{uint16_t(esponente + 1)} << 52);
            // Below 2^-33 and from 2^38 on no threshold is near (they lie from 1e-4 to 1e9):
            // the compiler is spared the search.
            const int16_t X = esponente < 990 ? -5 : esponente > 1060 ? 9 : esponenteCampo(basso);
            if (X > 8 - segno) continue;
            const RigaCampo sotto = rigaCampo(segno, X);
            if (X == -5 && alto * (sotto.scala < 0 ? -sotto.scala : sotto.scala) + sotto.mezzo < 0.5) {
                voce = static_cast<uint8_t>(1 + segno);  // below a unit of the last decimal
                continue;
            }
            BinadeCampo& b = tabella.binade[n];
            voce = static_cast<uint8_t>(n++);
            b.soglia = alto;  // never reached inside the binade
            b.riga[0] = b.riga[1] = sotto;
            if (sogliaCampo(X) < alto) {
                b.soglia = sogliaCampo(X);
                b.riga[1] = rigaCampo(segno, static_cast<int16_t>(X + 1));
            }
        }
    }
    return tabella;
}

inline constexpr TabellaCampo kTabellaCampo = tabellaCampo();

// The arithmetic below is in double, each operation rounded once.
static_assert(FLT_EVAL_METHOD == 0);

// fuoriCampo and valoreCampo, out of line: inCampo where it cannot be sure.
bool inCampoEsatto(double num, double& valore);

// The row of the format that rounds num.
inline const RigaCampo& rigaDi(double num) {
    const BinadeCampo& b = kTabellaCampo.binade[kTabellaCampo.indice[std::bit_cast<uint64_t>(num) >> 52]];
    // A branch, not a selection: the row is then loaded before the comparison is known.
    const RigaCampo* r = &b.riga[0];
    if (std::fabs(num) >= b.soglia) [[unlikely]]
        r = &b.riga[1];
    return *r;
}

inline bool inCampo(double num, double& valore) {
    const RigaCampo& r = rigaDi(num);
    const double q = num * r.scala + r.mezzo;
    constexpr double kArrotonda = 0x1.8p52;  // q plus this is rounded to a whole number
    const double N = (q + kArrotonda) - kArrotonda;
    if (!(std::fabs(q - N) <= r.certezza)) [[unlikely]]
        return inCampoEsatto(num, valore);
    valore = N * r.testa + N * r.coda;
    return true;
}

// inCampo, and errore as erroreCampo(num) gives it, from the same row: the last digit the
// field keeps is 1 / scala, and the digits it cuts, t of them, leave the rounding's half
// 0.5 * 10^-t - 0.5 = mezzo, so the bound is (0.5 - mezzo) / scala, half a unit where t is
// 0. A field that reads 0 whatever the value is off by the value itself.
inline bool inCampo(double num, double& valore, double& errore) {
    if (!inCampo(num, valore)) return false;
    const RigaCampo& r = rigaDi(num);
    const double v = std::fabs(num);
    if (r.scala == 0) {
        errore = v * (1 + 0x1p-50) + 1e-20;
        return true;
    }
    const double unita = std::fabs(r.testa + r.coda);  // 10^-d, within its last bit
    const double e = (0.5 - r.mezzo) * unita;
    // Below 1e-4 no more than the value itself.
    errore = (v < 1e-4 ? std::fmin(e, v + 1e-20) : e) * (1 + 0x1p-48) + v * 0x1p-52;
    return true;
}
