// The legend of a picture: entries of a swatch and a text, in one column or two within
// the room the picture gives it, a text too long for its column broken at its blanks,
// so that nothing of the legend runs over the plot or out of the page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Draws an entry's swatch in its box, kLatoRiquadro by kAltezzaRiquadro, whose lower left
// corner is at (x, y).
using DisegnaRiquadro = std::function<void(std::string& svg, double x, double y)>;
constexpr double kLatoRiquadro = 24, kAltezzaRiquadro = 14;

class Legenda {
public:
    // The columns of the entries: the left one, the right one, and a line across both
    // under them.
    enum class Colonna : int16_t { sinistra, destra, sotto };

    // An entry, after those of its column. Its text may hold markup and entities; an
    // entry without a swatch keeps the room of one, so that the texts line up.
    void voce(Colonna colonna, std::string testo, DisegnaRiquadro riquadro = nullptr);

    // Whether both columns fit side by side within larghezza, as they do where one is empty.
    bool affiancabile(double larghezza) const;
    // Writes the entries from (x, y), the first one's baseline, within larghezza: the
    // columns side by side where affiancate and both fit, the right one under the left
    // one otherwise. The lowest point of the text written.
    double scrivi(std::string& svg, double x, double y, double larghezza, bool affiancate = true) const;

private:
    struct Voce {
        Colonna colonna;
        std::string testo;
        DisegnaRiquadro riquadro;
    };
    double larghezzaColonna(Colonna colonna) const;
    // Where the right column begins, from the left one's.
    double inizioDestra(double larghezza) const;
    double scriviVoce(std::string& svg, const Voce& v, double x, double y, double larghezza) const;

    std::vector<Voce> voci_;
};
