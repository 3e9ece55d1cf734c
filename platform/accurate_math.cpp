#include "platform/accurate_math.h"

#include <bit>
#include <cmath>

#include "platform/accurate_math_tables.h"
#include "platform/wide.h"

namespace {

using namespace accurate_tables;

// The small steps of the arithmetic below, inlined wherever they are used: as calls their
// operands would go through memory, and a sine would cost three times as much.
#define NEWTON_STEP [[gnu::always_inline]] inline

// An unevaluated sum high + low, low much smaller than high: about 106 bits.
struct Wide {
    double high, low;
};

// a + b exactly, whatever their sizes (Knuth).
NEWTON_STEP Wide twoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// a + b exactly where |a| >= |b| or a is zero (Dekker).
NEWTON_STEP Wide fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = high + low, each of at most 26 significant bits (Veltkamp), for |a| below 2^995.
NEWTON_STEP void split(double a, double& high, double& low) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    high = c - (c - a);
    low = a - high;
}

// a * b exactly (Dekker's product: no fused multiply-add needed).
NEWTON_STEP Wide twoProduct(double a, double b) {
    const double p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

NEWTON_STEP Wide product(Wide a, Wide b) {
    Wide p = twoProduct(a.high, b.high);
    return fastTwoSum(p.high, p.low + (a.high * b.low + a.low * b.high));
}

NEWTON_STEP Wide negate(Wide a) { return {-a.high, -a.low}; }

// 2^n as a double, for -1022 <= n <= 1023.
NEWTON_STEP double twoTo(int n) { return std::bit_cast<double>(static_cast<uint64_t>(n + 1023) << 52); }

// Added and taken away, it rounds a double below 2^51 in size to a whole number (to
// nearest, ties to even) with no call to the library.
constexpr double kRounder = 0x1.8p52;

// ---- Reduction of angles ----------------------------------------------------------

// 2/pi to 256 bits, least significant 64 bits first: 2/pi = 0x0.A2F9836E4E441529...
constexpr uint64_t kTwoOverPiBits[4] = {0xFE5163ABDEBBC561, 0xDB6295993C439041, 0xFC2757D1F534DDC0,
                                        0xA2F9836E4E441529};
constexpr int kProductLimbs = 5;  // a 53-bit significand times 256 bits
// Below this |x| is its own reduced angle (just under pi/4).
constexpr double kNoReduction = 0.785398163397448;
// Below this k pi/2 is formed from the four parts of pi/2 with exact products.
constexpr double kShortReduction = 0x1p20;
// From here on the reduction below would need more bits of 2/pi than it keeps.
constexpr double kLargestReduced = 9007199254740992.0;  // 2^53

// The 64 bits of the product p from bit `from` up, zeros beyond its top.
uint64_t bitsFrom(const uint64_t (&p)[kProductLimbs], int from) {
    const int limb = from / 64, shift = from % 64;
    const uint64_t low = limb < kProductLimbs ? p[limb] >> shift : 0;
    const uint64_t high = (shift != 0 && limb + 1 < kProductLimbs) ? p[limb + 1] << (64 - shift) : 0;
    return low | high;
}

// The fraction f 2^-128 (below 2^127) as a Wide, from its top 106 bits.
Wide fractionValue(u128 f) {
    if (f == 0) return {0, 0};
    const auto top = static_cast<uint64_t>(f >> 64), bottom = static_cast<uint64_t>(f);
    const int zeros = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(bottom);
    const u128 g = f << zeros;
    const auto gTop = static_cast<uint64_t>(g >> 64), gBottom = static_cast<uint64_t>(g);
    const auto a = static_cast<double>(gTop >> 11);
    const auto b = static_cast<double>(((gTop & 0x7FF) << 42) | (gBottom >> 22));
    return fastTwoSum(a * twoTo(-53 - zeros), b * twoTo(-106 - zeros));
}

// |x| = k pi/2 + r from 2^20 on: |x| 2/pi is formed exactly enough that the 128 bits of its
// fraction kept here hold at least 64 significant bits even for the doubles below 2^53
// closest to a multiple of pi/2 (about 2^-61 away). Returns k mod 4.
unsigned reduceLong(double ax, Wide& r) {
    const uint64_t bits = std::bit_cast<uint64_t>(ax);
    const int e = static_cast<int>(bits >> 52) - 1022;  // ax = m 2^(e-53), m a 53-bit whole number
    const uint64_t m = (bits & 0xFFFFFFFFFFFFF) | (uint64_t{1} << 52);
    uint64_t p[kProductLimbs];
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = static_cast<u128>(m) * kTwoOverPiBits[i] + carry;
        p[i] = static_cast<uint64_t>(t);
        carry = t >> 64;
    }
    p[4] = static_cast<uint64_t>(carry);
    const int point = 309 - e;  // ax * 2/pi = p 2^-point; 256 <= point <= 309 below 2^53
    auto k = static_cast<unsigned>(bitsFrom(p, point)) & 3U;
    u128 f = (static_cast<u128>(bitsFrom(p, point - 64)) << 64) | bitsFrom(p, point - 128);
    // A fraction of a half or more belongs to the next multiple, from below.
    const bool below = (f >> 127) != 0;
    if (below) {
        f = -f;
        k = (k + 1) & 3U;
    }
    r = product(fractionValue(f), Wide{kHalfPiHigh, kHalfPiLow});
    if (below) r = negate(r);
    return k;
}

// x = k pi/2 + r with |r| <= pi/4 (and a little); returns k mod 4.
NEWTON_STEP unsigned reduce(double x, Wide& r) {
    const double ax = std::fabs(x);
    if (ax <= kNoReduction) {
        r = {x, 0};
        return 0;
    }
    if (ax < kShortReduction) {
        const double k = (x * kTwoOverPi + kRounder) - kRounder;
        // k times the first two parts is exact, and so is x less the first (Sterbenz).
        const Wide s = twoSum(x - k * kHalfPi1, -(k * kHalfPi2));
        const Wide p3 = twoProduct(k, kHalfPi3);
        const Wide d = twoSum(s.high, -p3.high);
        r = twoSum(d.high, ((s.low - p3.low) + d.low) - k * kHalfPi4);
        return static_cast<unsigned>(static_cast<int64_t>(k)) & 3U;
    }
    const unsigned k = reduceLong(ax, r);
    if (x > 0) return k;
    r = negate(r);
    return (4U - k) & 3U;
}

// ---- Sine and cosine of a reduced angle ------------------------------------------

// r = j/256 + t, |t| <= 2^-9: sin t = t + tail, cos t = 1 + cosMinusOne, and the table's
// sin(j/256), cos(j/256). The products with cos t - 1 (below 2^-19) and with the tail
// (below 2^-28) need no more than a double: their errors stay below 2^-72 of the result.
struct Pieces {
    Wide sinA, cosA, t;
    double cosMinusOne, tail;
    bool negative;
};

NEWTON_STEP Pieces pieces(Wide r) {
    Pieces p{};
    p.negative = r.high < 0;
    if (p.negative) r = negate(r);
    // The nearest multiple of 2^-8 (added and taken away, 1.5 2^44 rounds to it); t is
    // then ready while the table is read. t.low is r.low, which may be as large as a
    // tiny t.high: the products below take both parts.
    const double a = (r.high + 0x1.8p44) - 0x1.8p44;
    p.t = {r.high - a, r.low};  // the difference is exact (Sterbenz)
    const double(&row)[4] = kSinCos[static_cast<int>(a * 256)];
    p.sinA = {row[0], row[1]};
    p.cosA = {row[2], row[3]};
    const double u = p.t.high * p.t.high, u2 = u * u;
    p.tail = p.t.high * u * ((-1.0 / 6 + u * (1.0 / 120)) + u2 * (-1.0 / 5040));
    // t.low moves cos t - 1 by -t t.low, up to 2^-62: taken in.
    p.cosMinusOne = u * ((-0.5 + u * (1.0 / 24)) + u2 * (-1.0 / 720 + u * (1.0 / 40320))) - p.t.high * p.t.low;
    return p;
}

// sin(a + t) = sin a + cos a t + sin a (cos t - 1) + cos a tail.
NEWTON_STEP Wide sinOf(const Pieces& p) {
    const Wide ct = twoProduct(p.cosA.high, p.t.high);
    const Wide s = twoSum(p.sinA.high, ct.high);
    const double rest = (p.cosA.high * p.t.low + p.cosA.low * p.t.high) +
                        (p.sinA.high * p.cosMinusOne + p.cosA.high * p.tail) + (p.sinA.low + ct.low);
    const Wide v = fastTwoSum(s.high, s.low + rest);
    return p.negative ? negate(v) : v;
}

// cos(a + t) = cos a - sin a t + cos a (cos t - 1) - sin a tail.
NEWTON_STEP Wide cosOf(const Pieces& p) {
    const Wide st = twoProduct(p.sinA.high, p.t.high);
    const Wide s = twoSum(p.cosA.high, -st.high);
    const double rest = (p.cosA.high * p.cosMinusOne - p.sinA.high * p.tail) -
                        (p.sinA.high * p.t.low + p.sinA.low * p.t.high) + (p.cosA.low - st.low);
    return fastTwoSum(s.high, s.low + rest);
}

NEWTON_STEP double rounded(Wide a) { return a.high + a.low; }

// ---- Logarithm and exponential ---------------------------------------------------

// log x for x > 0 finite: x = 2^e m, m c - 1 = t exactly (c from the table, m c near 1),
// log x = e log 2 - log c + log(1 + t), the series to t^9 for |t| <= 2^-8. A power of two
// is e log 2 alone.
NEWTON_STEP Wide logWide(double x) {
    uint64_t bits = std::bit_cast<uint64_t>(x);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (e == -1023) {  // a subnormal: made normal first
        bits = std::bit_cast<uint64_t>(x * 0x1p54);
        e = static_cast<int>(bits >> 52) - 1023 - 54;
    }
    if ((bits & 0xFFFFFFFFFFFFF) == 0) return twoSum(e * kLn2High, e * kLn2Low);  // e * kLn2High is exact
    double m = std::bit_cast<double>((bits & 0xFFFFFFFFFFFFF) | (uint64_t{1023} << 52));
    const auto i = static_cast<int>((bits >> 44) & 0xFF);
    if (i >= 128) {  // m/2 in [0.75, 1): near 1 from below the result is small, not 0.69 - 0.69
        m *= 0.5;
        ++e;
    }
    const double(&row)[3] = kLogarithm[i];
    const Wide p = twoProduct(m, row[0]);
    const Wide t = twoSum(p.high - 1.0, p.low);  // p.high - 1 is exact (Sterbenz)
    Wide q = twoProduct(t.high, t.high);
    q.low += 2 * t.high * t.low;
    const double v = t.high;
    const double v2 = v * v;
    // The series from t^3 to t^9, in pairs (Estrin) rather than one long chain.
    const double series = (1.0 / 3 - v * (1.0 / 4)) +
                          v2 * ((1.0 / 5 - v * (1.0 / 6)) + v2 * ((1.0 / 7 - v * (1.0 / 8)) + v2 * (1.0 / 9)));
    const double tail = v * q.high * series;
    const double ed = e;
    const Wide a = twoSum(ed * kLn2High, row[1]);  // e times the 42 bits is exact
    const Wide b = twoSum(a.high, t.high);
    const Wide c = twoSum(b.high, -0.5 * q.high);
    const double low = ((a.low + b.low) + c.low) + ((row[2] + ed * kLn2Low) + (t.low - 0.5 * q.low) + tail);
    return fastTwoSum(c.high, low);
}

// v 2^m rounded once, where v = high + low, 2^-1075 < v 2^m below the normal range: the
// nearest multiple of 2^-1074, ties to even.
double subnormal(Wide v, int m) {
    const int n = m + 1074;
    if (n < -2) return 0.0;  // below half the smallest subnormal
    const double scale = twoTo(n);
    const double sh = v.high * scale, sl = v.low * scale;  // exact: sh is below 2^52
    double whole = (sh + 0x1p52) - 0x1p52;                 // sh is not negative
    const double rest = sh - whole;                        // exact, within a half
    if (rest == 0.5 && sl > 0) whole += 1;
    if (rest == -0.5 && sl < 0) whole -= 1;
    return whole * 0x1p-1074;  // exact
}

// e^z for |z.high| < 800, rounded once: z = k log(2)/512 + r, |r| <= log(2)/1024,
// e^z = 2^(k/512) e^r, 2^(j/512) from the table and e^r - 1 from its series to r^6. r^2/2,
// below 2^-21, needs no more than a double: its error stays below 2^-75.
double expRounded(Wide z, bool& nearMidpoint) {
    if (z.high > 709.8) return HUGE_VAL;  // above log(DBL_MAX) + its half ulp
    if (z.high < -746.0) return 0.0;      // below log of half the smallest subnormal
    const double k = (z.high * k512OverLn2 + kRounder) - kRounder;
    // k times the first two parts is exact, and so is z.high less the first (Sterbenz).
    const Wide s = twoSum(z.high - k * kLn2Over512First, -(k * kLn2Over512Second));
    const Wide r = twoSum(s.high, (s.low + z.low) - k * kLn2Over512Third);
    const double w = r.high, w2 = w * w;
    const double tail = w * w2 * ((1.0 / 6 + w * (1.0 / 24)) + w2 * (1.0 / 120 + w * (1.0 / 720)));
    const Wide em1 = fastTwoSum(w, (r.low + 0.5 * w2) + tail);  // e^r - 1
    const auto ki = static_cast<int64_t>(k);
    const int j = static_cast<int>(ki & 511);
    const int m = static_cast<int>(ki >> 9);  // floor(k / 512)
    const Wide table = {kExponential[j][0], kExponential[j][1]};
    const Wide tp = twoProduct(table.high, em1.high);
    const Wide sum = twoSum(table.high, tp.high);
    const Wide v =
        fastTwoSum(sum.high, sum.low + ((tp.low + table.high * em1.low) + (table.low + table.low * em1.high)));
    // v is within [0.99, 2.01].
    const double value = rounded(v);
    if (m > 1023) return value * twoTo(1023) * twoTo(m - 1023);
    if (m > -1022 || (m == -1022 && value >= 1.0)) {
        // Within 2^-68 of the midpoint between two doubles the error could have rounded
        // to the wrong side of it; an exact power may lie on it.
        const double halfUlp = v.high >= 2.0 ? 0x1p-52 : v.high >= 1.0 ? 0x1p-53 : 0x1p-54;
        nearMidpoint = std::fabs(std::fabs(v.low) - halfUlp) < 0x1p-68;
        return value * twoTo(m);
    }
    return subnormal(v, m);
}

// ---- Whole powers ------------------------------------------------------------------

NEWTON_STEP void doubleDoubleProduct(double ah, double al, double bh, double bl, double& high, double& low) {
    const Wide p = twoProduct(ah, bh);
    const Wide s = fastTwoSum(p.high, p.low + (ah * bl + al * bh));
    high = s.high;
    low = s.low;
}

// Inside these bounds neither the splitting nor the low part loses a bit.
bool safeForDoubleDouble(double v) { return std::fabs(v) < 0x1p900 && std::fabs(v) > 0x1p-900; }

double extendedPower(double x, int32_t n) {
    return static_cast<double>(std::pow(static_cast<long double>(x), static_cast<long double>(n)));
}

// Whole exponents that fit the 32 bits of wholePower's count.
constexpr double kWholeExponents = 2147483648.0;

// x^y exactly, rounded once, where x is a perfect 2^k-th power r^(2^k) (k at most 10) and
// y 2^k a whole number p > 0: then x^y = r^p. Only such a power can be the midpoint
// between two doubles. Returns false for every other x and y.
bool exactPower(double x, double y, double& result) {
    double r = x, scaled = y;
    for (int k = 1; k <= 10; ++k) {
        const double root = std::sqrt(r);
        const Wide square = twoProduct(root, root);
        if (square.high != r || square.low != 0) return false;
        r = root;
        scaled *= 2;
        if (std::trunc(scaled) == scaled) {
            if (scaled <= 0 || scaled >= kWholeExponents) return false;
            result = wholePower(r, static_cast<int32_t>(scaled));
            return true;
        }
    }
    return false;
}

// x^y for x > 0, y finite.
double positivePower(double x, double y) {
    if (x == 1.0) return 1.0;
    const Wide l = logWide(x);
    const double estimate = y * l.high;
    if (estimate > 710.0) return HUGE_VAL;
    if (estimate < -746.0) return 0.0;
    // |y| is below 2^63 here (|log x| is at least 2^-53), so y splits without overflow.
    const Wide z = twoProduct(y, l.high);
    bool nearMidpoint = false;
    const double value = expRounded(fastTwoSum(z.high, z.low + y * l.low), nearMidpoint);
    double exact = 0;
    return nearMidpoint && exactPower(x, y, exact) ? exact : value;
}

// From here on every double is even.
constexpr double kEvenExponents = 9007199254740992.0;  // 2^53

bool odd(double y) { return std::fabs(y) < kEvenExponents && std::fmod(y, 2.0) != 0; }

}  // namespace

double accurateSine(double x) {
    if (!(std::fabs(x) < kLargestReduced)) return std::sin(x);
    if (std::fabs(x) < 0x1p-26) return x;  // x^2/6 is below a quarter of an ulp
    Wide r{};
    const unsigned k = reduce(x, r);
    const Pieces p = pieces(r);
    switch (k) {
    case 0: return rounded(sinOf(p));
    case 1: return rounded(cosOf(p));
    case 2: return -rounded(sinOf(p));
    default: return -rounded(cosOf(p));
    }
}

double accurateCosine(double x) {
    if (!(std::fabs(x) < kLargestReduced)) return std::cos(x);
    if (std::fabs(x) < 0x1p-27) return 1.0;  // x^2/2 is below a quarter of an ulp
    Wide r{};
    const unsigned k = reduce(x, r);
    const Pieces p = pieces(r);
    switch (k) {
    case 0: return rounded(cosOf(p));
    case 1: return -rounded(sinOf(p));
    case 2: return -rounded(cosOf(p));
    default: return rounded(sinOf(p));
    }
}

double accurateTangent(double x) {
    // Not the library's tan: on Windows that one would come from msvcrt.dll.
    if (!(std::fabs(x) < kLargestReduced)) return std::sin(x) / std::cos(x);
    if (std::fabs(x) < 0x1p-26) return x;  // x^2/3 is below half an ulp
    Wide r{};
    const unsigned k = reduce(x, r);
    const Pieces p = pieces(r);
    // The divisor in plain doubles first, so that its reciprocal is divided out while the
    // double-double sine and cosine are formed; within 2^-52 of the divisor, it leaves
    // the corrected quotient within 2^-100.
    const bool odd = (k & 1U) != 0;
    const double cosApprox =
        p.cosA.high + ((p.cosA.high * p.cosMinusOne - p.sinA.high * p.tail) - p.sinA.high * p.t.high);
    const double sinApprox =
        p.sinA.high + ((p.sinA.high * p.cosMinusOne + p.cosA.high * p.tail) + p.cosA.high * p.t.high);
    const double inverse = 1 / (odd ? (p.negative ? -sinApprox : sinApprox) : cosApprox);
    Wide n = sinOf(p), d = cosOf(p);
    if (odd) {
        const Wide s = n;
        n = negate(d);
        d = s;
    }
    // n / d: the quotient, corrected by its residual.
    const double q = n.high * inverse;
    const Wide qd = twoProduct(q, d.high);
    const double residual = (((n.high - qd.high) - qd.low) + n.low) - q * d.low;
    return q + residual * inverse;
}

double accurateLogarithm(double x) {
    if (!(x > 0) || std::isinf(x)) return std::log(x);
    return rounded(logWide(x));
}

double wholePower(double x, int32_t n) {
    if (n == 0) return 1.0;
    if (!safeForDoubleDouble(x)) return extendedPower(x, n);
    uint32_t left = n < 0 ? 0U - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    double rh = 1, rl = 0, bh = x, bl = 0;
    for (;;) {
        if ((left & 1U) != 0) doubleDoubleProduct(rh, rl, bh, bl, rh, rl);
        left >>= 1;
        if (left == 0) break;
        doubleDoubleProduct(bh, bl, bh, bl, bh, bl);
        if (!safeForDoubleDouble(rh) || !safeForDoubleDouble(bh)) return extendedPower(x, n);
    }
    if (!safeForDoubleDouble(rh)) return extendedPower(x, n);
    if (n > 0) return rh + rl;
    // 1 / (rh + rl): the quotient of the high part, corrected by its exact residual.
    const double q = 1 / rh;
    const Wide qr = twoProduct(q, rh);
    const double residual = ((1 - qr.high) - qr.low) - q * rl;
    return q + q * residual;
}

double accuratePower(double x, double y) {
    // Tested without std::trunc, which is a call where the processor may lack SSE4.1.
    if (std::fabs(y) < kWholeExponents && static_cast<double>(static_cast<int32_t>(y)) == y)
        return wholePower(x, static_cast<int32_t>(y));
    // NaNs, infinities, zeros and the domain errors: the library's rules.
    if (!std::isfinite(x) || !std::isfinite(y) || x == 0) return std::pow(x, y);
    if (x > 0) return y == 0.5 ? std::sqrt(x) : positivePower(x, y);
    if (std::fabs(y) < kEvenExponents && std::trunc(y) != y) return std::pow(x, y);
    const double magnitude = positivePower(-x, y);
    return odd(y) ? -magnitude : magnitude;
}
