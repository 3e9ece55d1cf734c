#include "platform/accurate_math.h"

#include <cmath>

#include "platform/wide.h"

namespace {

// 2/pi to 256 bits, least significant 64 bits first: 2/pi = 0x0.A2F9836E4E441529...
constexpr uint64_t kTwoOverPi[4] = {0xFE5163ABDEBBC561, 0xDB6295993C439041, 0xFC2757D1F534DDC0, 0xA2F9836E4E441529};
constexpr int kProductLimbs = 5;  // a 53-bit significand times 256 bits
constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;
// Below this |x| is its own reduced angle (just under pi/4).
constexpr double kNoReduction = 0.785398163397448;
// From here on the reduction below would need more bits of 2/pi than it keeps.
constexpr double kLargestReduced = 9007199254740992.0;  // 2^53

// The 64 bits of the product p from bit `from` up, zeros beyond its top.
uint64_t bitsFrom(const uint64_t (&p)[kProductLimbs], int from) {
    int limb = from / 64, shift = from % 64;
    uint64_t low = limb < kProductLimbs ? p[limb] >> shift : 0;
    uint64_t high = (shift != 0 && limb + 1 < kProductLimbs) ? p[limb + 1] << (64 - shift) : 0;
    return low | high;
}

// x = k pi/2 + r with |r| <= pi/4; returns k mod 4. |x| * 2/pi is formed exactly enough
// that the 128 bits of its fraction kept here hold at least 64 significant bits even for
// the doubles below 2^53 closest to a multiple of pi/2 (about 2^-61 away).
int reduce(double x, long double& r) {
    double ax = std::fabs(x);
    if (ax <= kNoReduction) {
        r = x;
        return 0;
    }
    int e = 0;
    double fraction = std::frexp(ax, &e);  // ax = m 2^(e-53), m a 53-bit whole number
    auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
    uint64_t p[kProductLimbs];
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        u128 t = static_cast<u128>(m) * kTwoOverPi[i] + carry;
        p[i] = static_cast<uint64_t>(t);
        carry = t >> 64;
    }
    p[4] = static_cast<uint64_t>(carry);
    int point = 309 - e;  // ax * 2/pi = p 2^-point; 256 <= point <= 309 below 2^53
    auto k = static_cast<unsigned>(bitsFrom(p, point)) & 3U;
    u128 f = (static_cast<u128>(bitsFrom(p, point - 64)) << 64) | bitsFrom(p, point - 128);
    // A fraction of a half or more belongs to the next multiple, from below.
    bool below = (f >> 127) != 0;
    if (below) {
        f = -f;
        k = (k + 1) & 3U;
    }
    long double t = static_cast<long double>(static_cast<uint64_t>(f >> 64)) * 0x1p-64L +
                    static_cast<long double>(static_cast<uint64_t>(f)) * 0x1p-128L;
    r = below ? -t * kHalfPi : t * kHalfPi;
    if (x < 0) {
        r = -r;
        k = (4U - k) & 3U;
    }
    return static_cast<int>(k);
}

// a * b = p + e exactly (Dekker's product: no fused multiply-add needed).
void split(double a, double& high, double& low) {
    double c = 134217729.0 * a;  // 2^27 + 1
    high = c - (c - a);
    low = a - high;
}

void exactProduct(double a, double b, double& p, double& e) {
    p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

void exactSum(double a, double b, double& s, double& e) {
    s = a + b;
    double v = s - a;
    e = (a - (s - v)) + (b - v);
}

void doubleDoubleProduct(double ah, double al, double bh, double bl, double& high, double& low) {
    double p = 0, e = 0;
    exactProduct(ah, bh, p, e);
    e += ah * bl + al * bh;
    exactSum(p, e, high, low);
}

// Inside these bounds neither the splitting nor the low part loses a bit.
bool safeForDoubleDouble(double v) { return std::fabs(v) < 0x1p900 && std::fabs(v) > 0x1p-900; }

double extendedPower(double x, int32_t n) {
    return static_cast<double>(std::pow(static_cast<long double>(x), static_cast<long double>(n)));
}

}  // namespace

double accurateSine(double x) {
    if (!(std::fabs(x) < kLargestReduced)) return std::sin(x);
    long double r = 0;
    switch (reduce(x, r)) {
    case 0: return static_cast<double>(std::sin(r));
    case 1: return static_cast<double>(std::cos(r));
    case 2: return static_cast<double>(-std::sin(r));
    default: return static_cast<double>(-std::cos(r));
    }
}

double accurateCosine(double x) {
    if (!(std::fabs(x) < kLargestReduced)) return std::cos(x);
    long double r = 0;
    switch (reduce(x, r)) {
    case 0: return static_cast<double>(std::cos(r));
    case 1: return static_cast<double>(-std::sin(r));
    case 2: return static_cast<double>(-std::cos(r));
    default: return static_cast<double>(std::sin(r));
    }
}

double accurateTangent(double x) {
    // Not the library's tan: on Windows that one would come from msvcrt.dll.
    if (!(std::fabs(x) < kLargestReduced)) return std::sin(x) / std::cos(x);
    long double r = 0;
    int k = reduce(x, r);
    long double s = std::sin(r), c = std::cos(r);
    return static_cast<double>((k & 1) != 0 ? -c / s : s / c);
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
    double q = 1 / rh, p = 0, e = 0;
    exactProduct(q, rh, p, e);
    double residual = ((1 - p) - e) - q * rl;
    return q + q * residual;
}
