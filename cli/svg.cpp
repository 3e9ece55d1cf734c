#include "cli/svg.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "console/number_format.h"
#include "platform/files.h"

void aggiungiSvg(std::string& svg, const char* formato, ...) {
    // Most pieces fit here; a longer one is written in place, at its length.
    char testo[512];
    va_list argomenti;
    va_start(argomenti, formato);
    int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
    va_end(argomenti);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof testo) {
        svg.append(testo, static_cast<size_t>(n));
        return;
    }
    size_t inizio = svg.size();
    svg.resize(inizio + static_cast<size_t>(n) + 1);
    va_start(argomenti, formato);
    std::vsnprintf(&svg[inizio], static_cast<size_t>(n) + 1, formato, argomenti);
    va_end(argomenti);
    svg.resize(inizio + static_cast<size_t>(n));
}

void numeroSvg(std::string& svg, double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    svg += testo;
}

void apriSvg(std::string& svg, int16_t larghezza, int16_t altezza) {
    aggiungiSvg(svg,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "font-family=\"sans-serif\" font-size=\"13\">\n"
                "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n",
                larghezza, altezza, larghezza, altezza, larghezza, altezza);
}

void chiudiSvg(std::string& svg) { svg += "</svg>\n"; }

void titoloSvg(std::string& svg, const Piano& piano, double a, double b, double x, double y) {
    aggiungiSvg(svg, "<text x=\"%.2f\" y=\"%.2f\" font-size=\"17\">f(x) = ", x, y);
    // The formula's alphabet has nothing that XML escapes.
    svg.append(piano.funzione, static_cast<size_t>(std::clamp<int16_t>(piano.lung, 0, kFormulaSize)));
    svg += " su [";
    numeroSvg(svg, a);
    svg += ", ";
    numeroSvg(svg, b);
    svg += "]";
}

bool scriviSvg(const std::string& svg, const char* percorso, PendingFile& file) {
    if (!beginFile(percorso, file)) return false;
    std::fwrite(svg.data(), 1, svg.size(), file.stream);
    return finishFile(file);
}
