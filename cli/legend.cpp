#include "cli/legend.h"

#include <algorithm>

#include "cli/svg.h"

namespace {

// From the left of a swatch to its text, and between two columns.
constexpr double kRientro = kLatoRiquadro + 8;
constexpr double kTraColonne = 32;
// From one entry to the next, and below the last baseline, the descenders.
constexpr double kPasso = 26;
constexpr double kDiscesa = 5;

}  // namespace

void Legenda::voce(Colonna colonna, std::string testo, DisegnaRiquadro riquadro) {
    voci_.push_back({colonna, std::move(testo), std::move(riquadro)});
}

double Legenda::larghezzaColonna(Colonna colonna) const {
    double l = 0;
    for (const Voce& v : voci_)
        if (v.colonna == colonna) l = std::max(l, kRientro + larghezzaTesto(v.testo, kCorpo));
    return l;
}

// The swatch, its box centred on the text's first line, and the text: the baseline of
// its last line.
double Legenda::scriviVoce(std::string& svg, const Voce& v, double x, double y, double larghezza) const {
    if (v.riquadro) v.riquadro(svg, x, y + 3);
    return testoSvg(svg, x + kRientro, y, v.testo, larghezza - kRientro, kCorpo, "class=\"voce\"");
}

// The right column at the middle where there is room for it there, else after the left one.
double Legenda::inizioDestra(double larghezza) const {
    const double sinistra = larghezzaColonna(Colonna::sinistra), destra = larghezzaColonna(Colonna::destra);
    const double mezzo = std::max(sinistra + kTraColonne, larghezza / 2);
    return mezzo + destra <= larghezza ? mezzo : sinistra + kTraColonne;
}

bool Legenda::affiancabile(double larghezza) const {
    const double destra = larghezzaColonna(Colonna::destra);
    return inizioDestra(larghezza) + destra <= larghezza;
}

double Legenda::scrivi(std::string& svg, double x, double y, double larghezza, bool affiancate) const {
    affiancate = affiancate && affiancabile(larghezza) && larghezzaColonna(Colonna::sinistra) > 0 &&
                 larghezzaColonna(Colonna::destra) > 0;
    const double xDestra = x + inizioDestra(larghezza);
    double fondo = y - kPasso;  // the last baseline written, in either column
    double prossima[2] = {y, y};
    for (Colonna c : {Colonna::sinistra, Colonna::destra, Colonna::sotto}) {
        for (const Voce& v : voci_) {
            if (v.colonna != c) continue;
            const bool aDestra = c == Colonna::destra && affiancate;
            double& yVoce = prossima[aDestra ? 1 : 0];
            const double xVoce = aDestra ? xDestra : x;
            const double spazio = aDestra                                ? x + larghezza - xDestra
                                  : c == Colonna::sinistra && affiancate ? xDestra - x - kTraColonne
                                                                         : larghezza;
            const double ultima = scriviVoce(svg, v, xVoce, yVoce, spazio);
            yVoce = ultima + kPasso;
            fondo = std::max(fondo, ultima);
        }
        // The entries across both columns come under the longer one.
        if (c == Colonna::destra) prossima[0] = prossima[1] = std::max(prossima[0], prossima[1]);
    }
    return fondo + kDiscesa;
}
