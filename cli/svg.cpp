/*
 * Builds a picture as one growing string and writes it to disk in a single step at the end. A
 * caller opens the page with apriSvg, appends elements, ends with chiudiSvg and then calls
 * scriviSvg; nothing here checks that order. Line breaking rests on estimated widths:
 * larghezzaTesto adds up character classes, righeDiTesto fills lines by that sum, and testoSvg
 * places them.
 */
#include "cli/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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
    // A length of 512 already goes the long way, since the buffer holds 511 characters and the
    // terminator.
    if (static_cast<size_t>(n) < sizeof testo) {
        svg.append(testo, static_cast<size_t>(n));
        return;
    }
    size_t inizio = svg.size();
    // One byte more than the text, because vsnprintf also writes a terminator; the last resize
    // drops it.
    svg.resize(inizio + static_cast<size_t>(n) + 1);
    // The first vsnprintf used up the argument list, so it has to be started again.
    va_start(argomenti, formato);
    std::vsnprintf(&svg[inizio], static_cast<size_t>(n) + 1, formato, argomenti);
    va_end(argomenti);
    svg.resize(inizio + static_cast<size_t>(n));
}

void numeroSvg(std::string& svg, double v) { svg += testoNumero(v); }

std::string testoNumero(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    return testo;
}

void apriSvg(std::string& svg, double altezza) {
    // Rounded up so that a fractional height is not cut off: 300.2 gives a page of 301.
    const int alta = static_cast<int>(std::ceil(altezza));
    aggiungiSvg(svg,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "font-family=\"sans-serif\" font-size=\"%g\">\n"
                "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n",
                kLarghezzaPagina, alta, kLarghezzaPagina, alta, kCorpo, kLarghezzaPagina, alta);
}

void chiudiSvg(std::string& svg) { svg += "</svg>\n"; }

std::string testoTitolo(const Piano& piano, double a, double b, const char* dopo) {
    // The formula's alphabet has nothing that XML escapes.
    std::string t = "f(x) = ";
    // Appended by length, so the formula needs no terminator; a negative length gives an empty
    // one.
    t.append(piano.funzione, static_cast<size_t>(std::clamp<int16_t>(piano.lung, 0, kFormulaSize)));
    return t + " su [" + testoNumero(a) + ", " + testoNumero(b) + "]" + dopo;
}

namespace {

// The width of a character in ems, by its kind: measured on the common sans-serif fonts
// and rounded up.
double larghezzaCarattere(unsigned char c) {
    if (c == ' ' || std::strchr("il.,:;'|!()[]jtf/", c) != nullptr) return 0.36;
    // Must come before the test for capitals, which would give M and W only 0.74.
    if (std::strchr("mwMW", c) != nullptr) return 0.95;
    if (c >= 'A' && c <= 'Z') return 0.74;
    if (c == '=' || c == '+' || c == '<' || c == '>') return 0.84;
    return 0.64;
}

// The words of a text, split at the blanks outside its markup.
std::vector<std::string> parole(const std::string& testo) {
    // Starts with one empty word, so back() is valid at once and an empty text still yields a
    // line. Two blanks in a row leave an empty word between them.
    std::vector<std::string> v(1);
    bool marcatura = false;
    for (char c : testo) {
        if (c == '<') marcatura = true;
        if (c == '>') marcatura = false;
        if (c == ' ' && !marcatura) {
            v.emplace_back();
            continue;
        }
        v.back() += c;
    }
    return v;
}

}  // namespace

double larghezzaTesto(const std::string& testo, double corpo) {
    double em = 0;
    bool marcatura = false, entita = false;
    for (size_t k = 0; k < testo.size(); ++k) {
        const auto c = static_cast<unsigned char>(testo[k]);
        if (c == '<') marcatura = true;
        if (marcatura) {
            marcatura = c != '>';
            continue;
        }
        // The whole entity counts once, here, and is then skipped up to its semicolon: &#232; at
        // size 16 adds 0.64 * 16 = 10.24.
        if (c == '&') {
            entita = true;
            em += 0.64;
        }
        if (entita) {
            entita = c != ';';
            continue;
        }
        // A character of UTF-8 counts at its first byte.
        if ((c & 0xC0) == 0x80) continue;
        em += c >= 0x80 ? 0.64 : larghezzaCarattere(c);
    }
    return em * corpo;
}

std::vector<std::string> righeDiTesto(const std::string& testo, double larghezza, double corpo) {
    std::vector<std::string> righe;
    for (const std::string& parola : parole(testo)) {
        // The joined line is measured afresh, blank included. The first word is taken whatever its
        // width.
        if (!righe.empty() && larghezzaTesto(righe.back() + " " + parola, corpo) <= larghezza)
            righe.back() += " " + parola;
        else
            righe.push_back(parola);
    }
    return righe;
}

double testoSvg(std::string& svg, double x, double y, const std::string& testo, double larghezza, double corpo,
                const char* attributi) {
    const std::vector<std::string> righe = righeDiTesto(testo, larghezza, corpo);
    aggiungiSvg(svg, "<text %s x=\"%.2f\" y=\"%.2f\">", attributi, x, y);
    for (size_t k = 0; k < righe.size(); ++k) {
        if (k == 0) {
            // Appended as it is, not through the format, so a percent sign is harmless but the
            // text must already be valid XML.
            svg += righe[k];
            continue;
        }
        // At size 16 a step is 20, so three lines starting at y = 100 return 140.
        y += corpo * 1.25;
        aggiungiSvg(svg, "<tspan class=\"a-capo\" x=\"%.2f\" y=\"%.2f\">", x, y);
        svg += righe[k];
        svg += "</tspan>";
    }
    svg += "</text>\n";
    return y;
}

bool scriviSvg(const std::string& svg, const char* percorso, PendingFile& file) {
    // On refusal nothing is written and finishFile is not called.
    if (!beginFile(percorso, file)) return false;
    std::fwrite(svg.data(), 1, svg.size(), file.stream);
    return finishFile(file);
}
