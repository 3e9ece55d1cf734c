// The nodes a + k*h are each rounded once, so no sample near b is lost to the chain of
// roundings that the dialog's abscissas carry. The new methods' sums are kept in extended
// precision and rounded once, when they are written.
#include "cli/methods.h"

#include <cfloat>
#include <cmath>

#include "integration/rectangles.h"
#include "integration/sampling.h"
#include "integration/trapezoid.h"
#include "platform/arithmetic.h"

double nodoEsatto(double a, double b, double h, double parti, int64_t k) {
    // A whole parti ends on b itself, which a + k*h could miss because h is rounded: with parti 4
    // that is k = 4, while with 4.5 the same k gives a + 4h.
    if (k == nodiEsatti(parti) - 1 && std::floor(parti) == parti) return b;
    return static_cast<double>(a + static_cast<long double>(k) * h);
}

int64_t nodiEsatti(double parti) { return static_cast<int64_t>(std::floor(parti)) + 1; }

bool campionaEsatti(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                    Raccoglitore raccogli, int64_t& campioni) {
    Avanzamento stato;
    avviaAvanzamento(stato);
    const int64_t nodi = nodiEsatti(parti);
    // campioni is both the node's place and the caller's count; it grows before the progress
    // check, so a run stopped by Esc has counted the sample just taken.
    for (campioni = 0; campioni < nodi;) {
        const double x = nodoEsatto(a, b, h, parti, campioni);
        raccogli(campioni == 0, valuta(x, segnalazioni));
        ++campioni;
        if (!avanzamento(x, a, b, stato)) return false;
    }
    return true;
}

bool sommeRettangoliEsatte(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                           double& som, double& prim, double& ulti, int64_t& campioni) {
    SommeRettangoli somme;
    // A stopped run leaves som, prim and ulti as the caller had them.
    if (!campionaEsatti(valuta, segnalazioni, a, b, h, parti, somme, campioni)) return false;
    som = somme.som;
    prim = somme.prim;
    ulti = somme.ulti;
    return true;
}

bool sommaTrapeziEsatta(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti,
                        double& som, int64_t& campioni) {
    SommaTrapezi somme;
    if (!campionaEsatti(valuta, segnalazioni, a, b, h, parti, somme, campioni)) return false;
    som = somme.somma();
    return true;
}

bool puntoMedio(Valutatore valuta, Segnalazioni& segnalazioni, double a, double h, double parti,
                long double& integrale, int64_t& campioni) {
    Avanzamento stato;
    avviaAvanzamento(stato);
    // Only whole parts get a midpoint: parti 4.5 gives 4 samples, and fine = a + 4h takes the
    // place of b in the progress.
    const int64_t intere = nodiEsatti(parti) - 1;
    const double fine = static_cast<double>(a + static_cast<long double>(intere) * h);
    long double somma = 0;
    for (campioni = 0; campioni < intere;) {
        const double x = static_cast<double>(a + (campioni + 0.5L) * h);
        somma += valuta(x, segnalazioni);
        ++campioni;
        if (!avanzamento(x, a, fine, stato)) return false;
    }
    integrale = somma * h;
    return true;
}

bool simpson(Valutatore valuta, Segnalazioni& segnalazioni, double a, double b, double h, double parti, bool esatti,
             long double& integrale, int64_t& campioni) {
    // The sums of the odd and of the even places after the first, apart from the callable.
    struct alignas(kRigaCache) Somme {
        long double dispari = 0, pari = 0;
        double primo = 0, ultimo = 0;
        int64_t k = 0;
    } s;
    // The first sample goes to primo alone and enters neither sum; k is the sample's place, whose
    // parity picks the sum before it is known which sample is last.
    auto raccogli = [&s](bool primo, double y) {
        if (primo)
            s.primo = y;
        else if (s.k % 2 != 0)
            s.dispari += y;
        else
            s.pari += y;
        s.ultimo = y;
        ++s.k;
    };
    bool fatto = esatti ? campionaEsatti(valuta, segnalazioni, a, b, h, parti, raccogli, campioni)
                        : campiona(valuta, segnalazioni, a, b, h, raccogli, campioni);
    if (!fatto) return false;
    // The correction below needs the last sample to be in one of the sums, which a lone first
    // sample is not.
    if (s.k < 2) {
        integrale = 0;
        return true;
    }
    // The last sample was summed with the weight of its place: it counts once.
    if ((s.k - 1) % 2 != 0)
        s.dispari -= s.ultimo;
    else
        s.pari -= s.ultimo;
    // Samples 1, 2, 3 with h = 1 leave dispari 2 and pari 3 - 3 = 0, giving (1 + 8 + 0 + 3) / 3 =
    // 4.
    integrale = h / 3.0L * (s.primo + 4 * s.dispari + 2 * s.pari + s.ultimo);
    return true;
}

// riga and prima must be separate arrays, since riga[j - 1] is written before prima[j - 1] is
// read. With prima[0] = 3 and trapezio = 2.7, riga[1] = 2.7 - 0.3 / 3 = 2.6.
void rigaRomberg(long double trapezio, const long double* prima, int16_t livello, long double* riga) {
    riga[0] = trapezio;
    long double quattro = 4;
    for (int16_t j = 1; j <= livello; ++j, quattro *= 4)
        riga[j] = riga[j - 1] + (riga[j - 1] - prima[j - 1]) / (quattro - 1);
}
