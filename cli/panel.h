// A panel of the picture of a row: its plot area, the values at the area's edges, the
// sizes of its strokes and marks, and the samples a method's shapes are drawn from.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The samples of at most 500 parts: 501, and one more that rounding may let in.
constexpr int16_t kPictureSamples = 520;

struct Pannello {
    // The plot area, in the panel's own units: its left, right, top and bottom.
    double sinistra, destra, alto, basso;
    // The values at its edges: x from x0 to x1, f(x) from y0 to y1.
    long double x0, x1, y0, y1;
    double tratto;  // the outline of a shape
    double punto;   // the radius of a sample
    double croce;   // half the size of a failure's mark
    bool strette;   // parts too narrow for an outline each
};

// The samples of a method on a row, taken at its nodes as its loop takes them; a failure
// counts as 0.
struct Campioni {
    double x[kPictureSamples], y[kPictureSamples];
    bool fallito[kPictureSamples];
    int16_t m, falliti;
    double passo;  // the row's step
};

// No coordinate is written beyond this, however far a value lies outside the area.
constexpr double kFuori = 100000;

inline double limita(long double v) { return static_cast<double>(std::fmax(-kFuori, std::fmin(kFuori, v))); }

inline double pixelX(const Pannello& p, long double x) {
    return limita(p.sinistra + (x - p.x0) / (p.x1 - p.x0) * (p.destra - p.sinistra));
}
inline double pixelY(const Pannello& p, long double y) {
    return limita(p.basso - (y - p.y0) / (p.y1 - p.y0) * (p.basso - p.alto));
}
