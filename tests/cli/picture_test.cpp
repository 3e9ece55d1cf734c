// The pictures of the command-line mode, read back by their structure: how many shapes of
// each kind, the legend's entries, the marks of the failing samples and of the clipped
// curve, the part left out at b, the parabolas of Simpson's rule against the curve, the
// panels of several numbers of parts, the geometry of the convergence picture, and the
// size and place of every text. Every picture made here is also checked to be well-formed
// XML and to render 1200 pixels wide, where xmllint and rsvg-convert are installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/run.h"
#include "platform/error_reasons.h"
#include "support/cli_run.h"
#include "support/dialog_driver.h"

namespace {

std::string readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "";
    std::string s = readAll(f);
    std::fclose(f);
    return s;
}

bool exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) std::fclose(f);
    return f != nullptr;
}

bool hasTool(const char* nome) {
    return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

const std::string kBase = "/tmp/newton-picture-test-" + std::to_string(getpid());

// A picture must be well-formed and render; where the tools are missing (CI has both),
// only its structure is checked.
void expectValidAndRendered(const std::string& svg) {
    static const bool tools = hasTool("xmllint") && hasTool("rsvg-convert");
    if (!tools) return;
    EXPECT_EQ(std::system(("xmllint --noout " + svg).c_str()), 0) << svg;
    const std::string png = svg + ".png";
    EXPECT_EQ(std::system(("rsvg-convert -w 1200 -o " + png + " " + svg).c_str()), 0) << svg;
    EXPECT_TRUE(exists(png)) << png;
    std::remove(png.c_str());
}

// The elements of a picture, each as its text from "<" to ">".
std::vector<std::string> elements(const std::string& svg, const std::string& tag, const std::string& classe) {
    std::vector<std::string> v;
    const std::string inizio = "<" + tag + " class=\"" + classe + "\"";
    for (size_t at = svg.find(inizio); at != std::string::npos; at = svg.find(inizio, at + 1))
        v.push_back(svg.substr(at, svg.find('>', at) - at + 1));
    return v;
}

size_t count(const std::string& svg, const std::string& tag, const std::string& classe) {
    return elements(svg, tag, classe).size();
}

std::string attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    size_t at = element.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    return element.substr(at, element.find('"', at) - at);
}

double number(const std::string& element, const std::string& name) {
    return std::strtod(attribute(element, name).c_str(), nullptr);
}

// How a shape is painted, its stroke's width aside.
std::string paint(const std::string& element) {
    return attribute(element, "fill") + " " + attribute(element, "fill-opacity") + " " +
           attribute(element, "stroke") + " " + attribute(element, "stroke-dasharray");
}

// The texts of the legend's entries, in order, an entry broken over lines joined again.
std::vector<std::string> legend(const std::string& svg) {
    std::vector<std::string> v;
    std::regex voce("<text class=\"voce\"[^>]*>(.*?)</text>\n");
    std::regex aCapo("<tspan class=\"a-capo\"[^>]*>([^<]*)</tspan>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), voce); it != std::sregex_iterator(); ++it)
        v.push_back(std::regex_replace((*it)[1].str(), aCapo, " $1"));
    return v;
}

// The points of a path's "d" made of M and L commands.
std::vector<std::pair<double, double>> pathPoints(const std::string& d) {
    std::vector<std::pair<double, double>> v;
    std::regex punto("[ML](-?[0-9.]+),(-?[0-9.]+)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), punto); it != std::sregex_iterator(); ++it)
        v.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return v;
}

struct Disegno {
    Transcript e;
    std::string svg;
};

Disegno draw(const char* formula, const char* a, const char* b, const char* n, const char* metodo,
             const char* esatto = nullptr, bool convergenza = false) {
    OpzioniCalcolo o = opzioni(formula, a, b, n, metodo, esatto);
    const std::string file = kBase + (convergenza ? "-convergenza.svg" : ".svg");
    (convergenza ? o.svgConvergenza : o.svg) = file.c_str();
    Disegno d{runMode(o), readFile(file)};
    expectValidAndRendered(file);
    std::remove(file.c_str());
    return d;
}

// The kinds of shape, each an element and a class: rectangles by excess and by defect,
// the excess drawn as one line of steps, trapezoids, the samples drawn, the failure marks,
// the marks where the curve is clipped, the parts left out at b.
const std::pair<const char*, const char*> kForme[] = {
    {"rect", "eccesso"},    {"rect", "difetto"}, {"path", "eccesso"},     {"polygon", "trapezio"},
    {"circle", "campione"}, {"g", "fallito"},    {"polygon", "tagliato"}, {"rect", "mancante"},
};
constexpr size_t kTipi = sizeof kForme / sizeof kForme[0];

TEST(Picture, ShowsEachKindOfShapeTheFailuresTheClippedCurveAndThePartLeftOut) {
    const std::string kEsclusa =
        "parte esclusa: il campione in b non &#232; stato preso (arrotondamento dell'ascissa)";
    const struct {
        const char *formula, *a, *b, *n, *metodo, *esatto;
        size_t forme[kTipi];
        std::vector<std::string> voci;
    } casi[] = {
        // clang-format off
        // Every sample fails: no dot, five crosses on the axis, no curve at all, and the
        // legend names only what is drawn.
        {"ln(0-x)", "1", "2", "4", "trapezi", nullptr, {0, 0, 0, 4, 0, 5, 0, 0},
         {"Trapezi = 0", "5 campioni falliti, contati come 0"}},
        // One failure at 0, where the curve also runs off the bottom of the range: four
        // dots, and one cross.
        {"ln(x)", "0", "1", "4", "rettangoli", nullptr, {4, 4, 0, 0, 4, 1, 1, 0},
         {"Destra = -0.591781", "Sinistra = -0.591781", "Medio = -0.591781", "f(x)", "campioni calcolati: 4",
          "1 campione fallito, contato come 0", "curva fuori scala, tagliata"}},
        // A pole in each panel: the curve leaves through the bottom and comes back through
        // the top; the sample at the pole fails.
        {"1/(x-(1/2))", "0", "1", "4", "tutti", "0", {4, 4, 0, 4, 8, 2, 4, 0},
         {"Destra = 0.5", "Sinistra = -0.5", "Medio = 0", "Valore esatto = 0", "Errore del medio = 0", "f(x)",
          "campioni calcolati: 4", "1 campione fallito, contato come 0", "curva fuori scala, tagliata",
          "Trapezi = 0", "Valore esatto = 0", "Errore = 0", "f(x)", "campioni calcolati: 4",
          "1 campione fallito, contato come 0", "curva fuori scala, tagliata"}},
        // 100 samples, 99 parts: the sample at 1 is missed, the last part hatched and named.
        {"x^2", "0", "1", "100", "rettangoli", "0.333333333333333", {0, 99, 1, 0, 100, 0, 0, 1},
         {"Destra = 0.32835", "Sinistra = 0.318549", "Medio = 0.323449", "Valore esatto = 0.333333",
          "Errore del medio = -0.009884", "f(x)", "campioni: 100", kEsclusa}},
        {"x^2", "0", "1", "500", "tutti", nullptr, {0, 499, 1, 499, 1000, 0, 0, 2},
         {"Destra = 0.332334", "Sinistra = 0.330342", "Medio = 0.331338", "f(x)", "campioni: 500", kEsclusa,
          "Trapezi = 0.331338", "f(x)", "campioni: 500", kEsclusa}},
        // clang-format on
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.formula) + " " + c.n + " " + c.metodo);
        Disegno d = draw(c.formula, c.a, c.b, c.n, c.metodo, c.esatto);
        EXPECT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
        for (size_t k = 0; k < kTipi; ++k)
            EXPECT_EQ(count(d.svg, kForme[k].first, kForme[k].second), c.forme[k])
                << kForme[k].first << " " << kForme[k].second;
        EXPECT_EQ(legend(d.svg), c.voci);
        EXPECT_EQ(count(d.svg, "text", "asse"), 2 * count(d.svg, "path", "curva"));  // x and f(x), each panel
        // The picture adds nothing to the messages: the reports of the mathematical
        // functions at its points are not told.
        EXPECT_EQ(d.e.err, runMode(opzioni(c.formula, c.a, c.b, c.n, c.metodo, c.esatto)).err);
    }
}

// The picture draws the samples of the row it shows, at the same nodes: with a + k·h the
// sample at b that the accumulated abscissas miss is drawn, and no part is left out.
TEST(Picture, DrawsTheSamplesAtTheRowsNodes) {
    const struct {
        const char* nodi;
        size_t campioni, esclusa;
    } casi[] = {{"accumulati", 100, 1}, {"esatti", 101, 0}};
    for (const auto& c : casi) {
        OpzioniCalcolo o = opzioni("x^2", "0", "1", "100", "trapezi");
        o.nodi = c.nodi;
        const std::string file = kBase + "-nodi.svg";
        o.svg = file.c_str();
        const Transcript e = runMode(o);
        const std::string svg = readFile(file);
        std::remove(file.c_str());
        EXPECT_EQ(e.status, kCalcoloRiuscito) << e.err;
        EXPECT_EQ(count(svg, "circle", "campione"), c.campioni) << c.nodi;
        EXPECT_EQ(count(svg, "polygon", "trapezio"), c.campioni - 1) << c.nodi;
        EXPECT_EQ(count(svg, "rect", "mancante"), c.esclusa) << c.nodi;
        EXPECT_EQ(legend(svg).at(2), "campioni: " + std::to_string(c.campioni)) << c.nodi;
    }
}

TEST(Picture, SwatchesArePaintedAsTheShapesTheyName) {
    // Wide parts (each rectangle outlined) and narrow ones (the excess as steps).
    for (const char* n : {"4", "300"}) {
        Disegno d = draw("x^2", "0", "1", n, "tutti");
        std::vector<std::string> simboli;
        for (const char* tag : {"rect", "polygon", "path"})
            for (const std::string& s : elements(d.svg, tag, "simbolo")) simboli.push_back(tag + (" " + paint(s)));
        for (const auto& [tag, classe] : std::vector<std::pair<std::string, std::string>>{{"rect", "eccesso"},
                                                                                          {"path", "eccesso"},
                                                                                          {"rect", "difetto"},
                                                                                          {"polygon", "trapezio"},
                                                                                          {"path", "curva"}}) {
            std::vector<std::string> forme = elements(d.svg, tag, classe);
            if (forme.empty()) continue;
            std::string atteso = tag + " " + paint(forme[0]);
            EXPECT_NE(std::find(simboli.begin(), simboli.end(), atteso), simboli.end()) << n << " " << atteso;
        }
    }
}

TEST(Picture, AShapeNearAPoleKeepsAVisibleHeight) {
    Disegno d = draw("1/(x-(1/2))", "0", "1", "4", "rettangoli");
    double alto = 0;
    for (const std::string& r : elements(d.svg, "rect", "difetto")) alto = std::fmax(alto, number(r, "height"));
    // The rectangle of height 4 takes more than a tenth of the area.
    EXPECT_GT(alto, number(elements(d.svg, "rect", "cornice").at(0), "height") / 10);
}

TEST(Picture, TheCurveOfManyPartsIsDrawnOverTheFill) {
    Disegno d = draw("x^2", "0", "1", "500", "tutti");
    size_t curva = d.svg.rfind("<path class=\"curva\"");
    ASSERT_NE(curva, std::string::npos);
    EXPECT_GT(curva, d.svg.rfind("<rect class=\"difetto\""));
    EXPECT_GT(curva, d.svg.rfind("<polygon class=\"trapezio\""));
    // The shapes of 500 parts have no outline of their own to hide the curve's line.
    for (const char* classe : {"difetto", "trapezio"})
        for (const char* tag : {"rect", "polygon"})
            for (const std::string& s : elements(d.svg, tag, classe)) ASSERT_EQ(attribute(s, "stroke"), "none");
    EXPECT_EQ(attribute(elements(d.svg, "path", "curva")[0], "stroke-width"), "2");
}

// The legend's entry of the fields' bound.
const std::string kVoceLimite =
    "tratteggio e fascia, nel colore del metodo: quanto i campi di nove caratteri dei campioni possono spostare il "
    "valore";

// The slope on the page of the segment between two points.
double slope(std::pair<double, double> p, std::pair<double, double> q) {
    return (q.second - p.second) / (q.first - p.first);
}

TEST(Convergence, TheTrapezoidsRunParallelToTheLineOfSlopeMinusTwo) {
    Disegno d = draw("x^2", "0", "1", "4,8,16,32,64,128,256", "trapezi", "0.333333333333333", true);
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    std::vector<std::string> linee = elements(d.svg, "path", "linea");
    ASSERT_EQ(linee.size(), 1u);
    size_t trapezi = d.svg.find("id=\"serie-trapezi\"");
    ASSERT_NE(trapezi, std::string::npos);
    std::vector<std::pair<double, double>> punti =
        pathPoints(attribute(d.svg.substr(d.svg.find("<path class=\"linea\"", trapezi)), "d"));
    ASSERT_EQ(punti.size(), 7u);
    std::map<int, double> pendenze;
    for (int ordine : {1, 2, 4}) {
        size_t at = d.svg.find("id=\"pendenza-" + std::to_string(ordine) + "\"");
        ASSERT_NE(at, std::string::npos) << ordine;
        std::string linea = d.svg.substr(d.svg.rfind('<', at), d.svg.find('>', at) - d.svg.rfind('<', at) + 1);
        pendenze[ordine] =
            slope({number(linea, "x1"), number(linea, "y1")}, {number(linea, "x2"), number(linea, "y2")});
    }
    // On the page the lines' slopes are in the ratio of their orders.
    EXPECT_NEAR(pendenze[4] / pendenze[2], 2, 1e-3);
    EXPECT_NEAR(pendenze[2] / pendenze[1], 2, 1e-3);
    for (size_t k = 1; k < punti.size(); ++k) EXPECT_NEAR(slope(punti[k - 1], punti[k]) / pendenze[2], 1, 0.02) << k;
    EXPECT_EQ(count(d.svg, "circle", "segnato"), 0u);
    EXPECT_EQ(legend(d.svg), (std::vector<std::string>{
                                 "trapezi",
                                 kVoceLimite,
                                 "pendenza -1: errore come 1/n<tspan dy=\"-7\" font-size=\"14\">1</tspan>",
                                 "pendenza -2: errore come 1/n<tspan dy=\"-7\" font-size=\"14\">2</tspan>",
                                 "pendenza -4: errore come 1/n<tspan dy=\"-7\" font-size=\"14\">4</tspan>",
                                 "valore esatto = 0.333333",
                             }));
}

TEST(Convergence, MarkedRowsAreRingedAndErrorsOfZeroLeftOut) {
    // 100 and 1000 parts of x^2 miss the sample at 1: the series rings those two points;
    // the mean and the trapezoids, the same errors, are one series.
    Disegno d = draw("x^2", "0", "1", "10,100,1000", "tutti", "0.333333333333333", true);
    EXPECT_EQ(count(d.svg, "circle", "segnato"), 2u);
    EXPECT_EQ(count(d.svg, "g", "serie"), 1u);
    EXPECT_EQ(count(d.svg, "circle", "punto") + count(d.svg, "circle", "punto vuoto"), 3u);
    std::vector<std::string> voci = legend(d.svg);
    EXPECT_EQ(voci.at(0), "medio (rettangoli) e trapezi: gli stessi errori");
    EXPECT_NE(std::find(voci.begin(), voci.end(), "riga *: il campione in b non &#232; preso"), voci.end());
    // x by trapezoids over steps of a power of two is exact: nothing to draw on log axes.
    d = draw("x", "0", "1", "2,4", "trapezi", "0.5", true);
    EXPECT_EQ(d.e.status, kCalcoloRiuscito);
    EXPECT_EQ(count(d.svg, "circle", "punto"), 0u);
    voci = legend(d.svg);
    EXPECT_NE(std::find(voci.begin(), voci.end(), "errori nulli, non disegnati: 2"), voci.end());
}

// What tells a mark apart from another's: its element, its size and, for a polygon, the
// offsets of its corners from the first, and its paint.
std::string markShape(const std::string& e) {
    if (e.rfind("<circle", 0) == 0) return "circle " + attribute(e, "r");
    if (e.rfind("<rect", 0) == 0) return "rect " + attribute(e, "width");
    std::string forma = "polygon";
    const auto punti = pathPoints("M" + std::regex_replace(attribute(e, "points"), std::regex(" "), " L"));
    for (const auto& [x, y] : punti)
        forma += " " + std::to_string(std::lround(x - punti[0].first)) + "," +
                 std::to_string(std::lround(y - punti[0].second));
    return forma;
}

// The marks of a series, hollow or not.
std::vector<std::string> seriesMarks(const std::string& serie) {
    std::vector<std::string> v;
    std::regex segno("<(circle|rect|polygon) class=\"punto( vuoto)?\"[^>]*>");
    for (auto it = std::sregex_iterator(serie.begin(), serie.end(), segno); it != std::sregex_iterator(); ++it)
        v.push_back(it->str());
    return v;
}

TEST(Convergence, EveryMethodOfTheListIsASeriesWithItsColourItsMarkAndItsBound) {
    const char* const kMetodiScelti[] = {"trapezi", "puntomedio", "simpson"};
    Disegno d = draw("sen(x)", "0", "pi", "2,4,8,16,32,64,128,256,512,1024", "trapezi,puntomedio,simpson", "2", true);
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    // The CSV's errors and bounds, by method: which rows lie within their bound.
    OpzioniCalcolo o =
        opzioni("sen(x)", "0", "pi", "2,4,8,16,32,64,128,256,512,1024", "trapezi,puntomedio,simpson", "2");
    o.csv = true;
    const std::string csv = runMode(o).out;
    std::vector<std::vector<std::string>> campi;
    for (size_t at = 0; at < csv.size();) {
        const size_t fine = csv.find('\n', at);
        std::vector<std::string> riga(1);
        for (char c : csv.substr(at, fine - at)) {
            if (c == ',')
                riga.emplace_back();
            else
                riga.back().push_back(c);
        }
        campi.push_back(riga);
        at = fine + 1;
    }
    auto colonna = [&campi](const std::string& nome) {
        return std::find(campi[0].begin(), campi[0].end(), nome) - campi[0].begin();
    };
    std::set<std::string> colori, forme;
    size_t vuotiTotali = 0;
    for (const char* m : kMetodiScelti) {
        SCOPED_TRACE(m);
        const size_t at = d.svg.find(std::string("<g class=\"serie\" id=\"serie-") +
                                     (m == std::string("puntomedio") ? "puntomedio" : m) + "\"");
        ASSERT_NE(at, std::string::npos);
        const std::string serie = d.svg.substr(at, d.svg.find("</g>", at) - at);
        const std::string colore = attribute(elements(serie, "path", "linea").at(0), "stroke");
        colori.insert(colore);
        const std::vector<std::string> segni = seriesMarks(serie);
        ASSERT_EQ(segni.size(), 10u);
        forme.insert(markShape(segni[0]));
        // Its bound: a dashed line of its colour.
        const size_t limite = d.svg.find(std::string("id=\"limite-") + m + "\"");
        ASSERT_NE(limite, std::string::npos);
        const std::string linea =
            d.svg.substr(d.svg.rfind('<', limite), d.svg.find('>', limite) - d.svg.rfind('<', limite));
        EXPECT_EQ(attribute(linea, "stroke"), colore);
        EXPECT_NE(attribute(linea, "stroke-dasharray"), "");
        // A mark is hollow exactly where the table says the error lies within its bound.
        const auto e = colonna(std::string("err_") + m), l = colonna(std::string("limite_") + m);
        size_t entro = 0, vuoti = 0;
        for (size_t r = 1; r < campi.size(); ++r)
            entro +=
                std::fabs(std::stod(campi[r][static_cast<size_t>(e)])) <= std::stod(campi[r][static_cast<size_t>(l)])
                    ? 1
                    : 0;
        for (const std::string& s : segni) {
            const bool vuoto = attribute(s, "class") == "punto vuoto";
            vuoti += vuoto ? 1 : 0;
            EXPECT_EQ(attribute(s, "fill"), vuoto ? "white" : colore);
            EXPECT_EQ(markShape(s), markShape(segni[0]));
        }
        EXPECT_EQ(vuoti, entro);
        vuotiTotali += vuoti;
    }
    EXPECT_EQ(colori.size(), 3u);
    EXPECT_EQ(forme.size(), 3u);
    // Simpson's errors meet the fields' bound from 64 parts on.
    EXPECT_GE(vuotiTotali, 5u);
    const std::vector<std::string> voci = legend(d.svg);
    EXPECT_EQ(
        std::vector<std::string>(voci.begin(), voci.begin() + 5),
        (std::vector<std::string>{"trapezi", "punto medio", "Simpson", kVoceLimite,
                                  "punto vuoto: l'errore sta entro quel limite e non dice l'ordine del metodo"}));
}

TEST(Convergence, IsRefusedWithoutTheExactValueOrWithOneNumberOfParts) {
    const std::string file = kBase + "-rifiutata.svg";
    const struct {
        const char *n, *esatto, *percorso;
        int stato;
        std::string err;
    } casi[] = {
        {"4,8", nullptr, file.c_str(), kCalcoloRifiutato,
         "newton: --svg-convergenza '" + file +
             "': il disegno mostra gli errori: serve il valore esatto dell'integrale (-t VALORE)\n"},
        {"4", "0.5", file.c_str(), kCalcoloRifiutato,
         "newton: --svg-convergenza '" + file + "': servono almeno due numeri di parti (per esempio -n 4,8,16,32)\n"},
        {"4,8", "0.5", "/nonexistent-dir/c.svg", kScritturaFallita,
         std::string("newton: --svg-convergenza '/nonexistent-dir/c.svg': ") + errorReason(ENOENT) + "\n"},
    };
    for (const auto& c : casi) {
        OpzioniCalcolo o = opzioni("x", "0", "1", c.n, nullptr, c.esatto);
        o.svgConvergenza = c.percorso;
        Transcript e = runMode(o);
        EXPECT_EQ(e.status, c.stato) << c.n;
        EXPECT_EQ(e.err, c.err);
        // A refusal comes before any row; a picture that cannot be written leaves the table.
        EXPECT_EQ(e.out.empty(), c.stato == kCalcoloRifiutato) << e.out;
        EXPECT_FALSE(exists(file));
    }
}

// The parabolas of Simpson's panels, each as its quadratic Bézier curve: its start, its
// control point and its end.
struct Parabola {
    std::pair<double, double> p0, c, p2;
    std::pair<double, double> at(double t) const {
        const double u = 1 - t;
        return {u * u * p0.first + 2 * t * u * c.first + t * t * p2.first,
                u * u * p0.second + 2 * t * u * c.second + t * t * p2.second};
    }
};

std::vector<Parabola> parabolas(const std::string& svg) {
    std::vector<Parabola> v;
    std::regex curva("L(-?[0-9.]+),(-?[0-9.]+) Q(-?[0-9.]+),(-?[0-9.]+) (-?[0-9.]+),(-?[0-9.]+)");
    for (const std::string& e : elements(svg, "path", "parabola")) {
        std::smatch m;
        const std::string d = attribute(e, "d");
        if (!std::regex_search(d, m, curva)) continue;
        auto n = [&m](int k) { return std::stod(m[k]); };
        v.push_back({{n(1), n(2)}, {n(3), n(4)}, {n(5), n(6)}});
    }
    return v;
}

// The height of a polyline at x on the page, between its two points around x.
double heightAt(const std::vector<std::pair<double, double>>& linea, double x) {
    for (size_t k = 1; k < linea.size(); ++k)
        if (linea[k].first >= x) {
            const auto [xa, ya] = linea[k - 1];
            const auto [xb, yb] = linea[k];
            return xb == xa ? yb : ya + (yb - ya) * (x - xa) / (xb - xa);
        }
    return linea.back().second;
}

// The centres of the samples drawn, in order of x.
std::vector<std::pair<double, double>> samples(const std::string& svg) {
    std::vector<std::pair<double, double>> v;
    for (const std::string& c : elements(svg, "circle", "campione")) v.emplace_back(number(c, "cx"), number(c, "cy"));
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Picture, SimpsonsParabolaIsTheSquareItselfAndPartsFromTheCubeWhereItShould) {
    // x^2 is its own parabola: on the page they lie within half a pixel of each other.
    Disegno d = draw("x^2", "0", "1", "2", "simpson");
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    std::vector<Parabola> p = parabolas(d.svg);
    ASSERT_EQ(p.size(), 1u);
    std::vector<std::pair<double, double>> curva = pathPoints(attribute(elements(d.svg, "path", "curva")[0], "d"));
    for (double t = 0; t <= 1; t += 0.01) EXPECT_NEAR(p[0].at(t).second, heightAt(curva, p[0].at(t).first), 0.5) << t;

    // x^3 minus the parabola through 0, 1/2 and 1 is x (x - 1/2) (x - 1): above it on the
    // first part, below on the second, by up to 0.048.
    d = draw("x^3", "0", "1", "2", "simpson");
    p = parabolas(d.svg);
    ASSERT_EQ(p.size(), 1u);
    curva = pathPoints(attribute(elements(d.svg, "path", "curva")[0], "d"));
    const auto punti = samples(d.svg);
    ASSERT_EQ(punti.size(), 3u);
    const double x0 = punti[0].first, sx = punti[2].first - x0, sy = punti[0].second - punti[2].second;
    double massimo = 0;
    for (double t = 0; t <= 1; t += 0.01) {
        const auto [px, py] = p[0].at(t);
        const double x = (px - x0) / sx, scarto = x * (x - 0.5) * (x - 1);
        // Up the page is down the y of SVG.
        EXPECT_NEAR(py - heightAt(curva, px), scarto * sy, 0.5) << x;
        massimo = std::fmax(massimo, std::fabs(py - heightAt(curva, px)));
    }
    EXPECT_GT(massimo, 0.045 * sy);  // the two part by many pixels: 17 or so
    // The parabola dips below the axis, lower than any sample: the range holds it.
    const std::string cornice = elements(d.svg, "rect", "cornice").at(0);
    for (double t = 0; t <= 1; t += 0.01)
        EXPECT_LE(p[0].at(t).second, number(cornice, "y") + number(cornice, "height")) << t;
    EXPECT_GT(p[0].at(1.0 / 6).second, punti[0].second + 0.03 * sy);
    // Four parts: a parabola each pair, the samples at their ends and middles.
    d = draw("x^3", "0", "1", "4", "simpson");
    p = parabolas(d.svg);
    ASSERT_EQ(p.size(), 2u);
    const auto quattro = samples(d.svg);
    ASSERT_EQ(quattro.size(), 5u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(p[k].p0.first, quattro[2 * k].first, 0.01);
        EXPECT_NEAR(p[k].p0.second, quattro[2 * k].second, 0.01);
        EXPECT_NEAR(p[k].p2.first, quattro[2 * k + 2].first, 0.01);
        EXPECT_NEAR(p[k].at(0.5).first, quattro[2 * k + 1].first, 0.01);
        EXPECT_NEAR(p[k].at(0.5).second, quattro[2 * k + 1].second, 0.01);
    }
}

TEST(Picture, TheMidpointRuleMarksEachSampleAtTheMiddleOfItsPart) {
    // Parts below the axis and above it.
    Disegno d = draw("sen(x)", "-1", "2", "6", "puntomedio", "0.956449");
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    std::vector<std::string> parti = elements(d.svg, "rect", "puntomedio");
    const auto punti = samples(d.svg);
    ASSERT_EQ(parti.size(), 6u);
    ASSERT_EQ(punti.size(), 6u);
    const std::string cornice = elements(d.svg, "rect", "cornice").at(0);
    double destra = number(cornice, "x");  // the right side of the part before
    for (size_t k = 0; k < parti.size(); ++k) {
        const double x = number(parti[k], "x"), w = number(parti[k], "width");
        const double y = number(parti[k], "y"), h = number(parti[k], "height");
        EXPECT_NEAR(punti[k].first, x + w / 2, 0.01) << k;
        // On the side of the rectangle away from the axis.
        EXPECT_TRUE(std::fabs(punti[k].second - y) < 0.01 || std::fabs(punti[k].second - (y + h)) < 0.01) << k;
        EXPECT_NEAR(x, destra, 0.02) << k;  // the parts cover [a, b], one after the other
        destra = x + w;
    }
    EXPECT_NEAR(destra, number(cornice, "x") + number(cornice, "width"), 0.02);
    // The legend's value is the table's.
    const std::string valore = d.e.out.substr(d.e.out.rfind("0.9"), 8);
    EXPECT_EQ(legend(d.svg).at(0), "Punto medio = " + valore) << d.e.out;
}

// The parts of a picture, each panel's text from its group's start.
std::vector<std::string> panels(const std::string& svg) {
    std::vector<std::string> v;
    const std::string inizio = "<g class=\"pannello\"";
    for (size_t at = svg.find(inizio); at != std::string::npos;) {
        const size_t dopo = svg.find(inizio, at + 1);
        v.push_back(svg.substr(at, dopo == std::string::npos ? std::string::npos : dopo - at));
        at = dopo;
    }
    return v;
}

// A panel's ticks: the numbers and where they are.
std::vector<std::string> ticks(const std::string& pannello, const char* classe) {
    std::vector<std::string> v;
    std::regex tacca("<text class=\"" + std::string(classe) + "\" x=\"([^\"]*)\" y=\"([^\"]*)\"[^>]*>([^<]*)<");
    for (auto it = std::sregex_iterator(pannello.begin(), pannello.end(), tacca); it != std::sregex_iterator(); ++it)
        v.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
    return v;
}

// The panel's place on the page.
std::pair<double, double> place(const std::string& pannello) {
    std::smatch m;
    std::regex_search(pannello, m, std::regex("translate\\(([-0-9.]+) ([-0-9.]+)\\)"));
    return {std::stod(m[1]), std::stod(m[2])};
}

TEST(Picture, SeveralNumbersOfPartsArePanelsOnTheSameAxesEachWithItsNumberAndValue) {
    Disegno d = draw("x^2", "0", "1", "2,4,8,16", "trapezi", "0.333333333333333");
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    const std::vector<std::string> p = panels(d.svg);
    ASSERT_EQ(p.size(), 4u);
    const char* const kParti[] = {"2", "4", "8", "16"};
    // The table's values, one row each after the header.
    std::vector<std::string> valori;
    for (size_t at = d.e.out.find('\n'); at + 1 < d.e.out.size(); at = d.e.out.find('\n', at + 1)) {
        std::regex riga(" *[0-9]+ +[0-9.]+ +[0-9]+ +([0-9.]+) ");
        std::smatch m;
        const std::string linea = d.e.out.substr(at + 1, d.e.out.find('\n', at + 1) - at - 1);
        if (std::regex_search(linea, m, riga)) valori.push_back(m[1]);
    }
    ASSERT_EQ(valori.size(), 4u) << d.e.out;
    for (size_t k = 0; k < p.size(); ++k) {
        SCOPED_TRACE(kParti[k]);
        // The same frame, ticks and curve: the same axes and scale.
        EXPECT_EQ(elements(p[k], "rect", "cornice"), elements(p[0], "rect", "cornice"));
        EXPECT_EQ(ticks(p[k], "tacca-x"), ticks(p[0], "tacca-x"));
        EXPECT_EQ(ticks(p[k], "tacca-y"), ticks(p[0], "tacca-y"));
        EXPECT_EQ(elements(p[k], "path", "curva"), elements(p[0], "path", "curva"));
        EXPECT_NE(p[k].find(std::string(">Trapezi: ") + kParti[k] + " parti<"), std::string::npos);
        EXPECT_EQ(legend(p[k]).at(0), "Trapezi = " + valori[k]);
        EXPECT_EQ(count(p[k], "polygon", "trapezio"), std::stoul(kParti[k]));
        // Side by side, in the order of the list.
        EXPECT_EQ(place(p[k]).second, place(p[0]).second);
        if (k > 0) {
            EXPECT_GT(place(p[k]).first, place(p[k - 1]).first);
        }
    }
    // Two methods and three numbers of parts: a row of three panels each, the rectangles
    // above the trapezoids.
    d = draw("x^2", "0", "1", "2,4,8", "tutti");
    const std::vector<std::string> sei = panels(d.svg);
    ASSERT_EQ(sei.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(count(sei[k], "rect", "difetto"), k < 3 ? std::stoul(kParti[k]) : 0u) << k;
        EXPECT_EQ(count(sei[k], "polygon", "trapezio"), k < 3 ? 0u : std::stoul(kParti[k - 3])) << k;
        EXPECT_EQ(place(sei[k]).second, place(sei[k < 3 ? 0 : 3]).second) << k;
        EXPECT_EQ(ticks(sei[k], "tacca-y"), ticks(sei[0], "tacca-y")) << k;
    }
    EXPECT_GT(place(sei[3]).second, place(sei[0]).second);
    // Five and six: rows of three.
    d = draw("x^2", "0", "1", "2,4,8,16,32,64", "trapezi");
    const std::vector<std::string> griglia = panels(d.svg);
    ASSERT_EQ(griglia.size(), 6u);
    EXPECT_EQ(place(griglia[3]).first, place(griglia[0]).first);
    EXPECT_GT(place(griglia[3]).second, place(griglia[2]).second);
}

TEST(Picture, EveryMethodIsDrawnOrRefusedWithWhereItsPictureIs) {
    for (const Metodo& m : kMetodi) {
        SCOPED_TRACE(m.nome);
        const std::string file = kBase + "-metodo.svg";
        OpzioniCalcolo o = opzioni("x^2", "0", "1", "4", m.nome);
        o.svg = file.c_str();
        const Transcript e = runMode(o);
        const std::string svg = readFile(file);
        EXPECT_NE(e.out.find("parti"), std::string::npos);  // the table is written either way
        if (m.forme != Forme::nessuna) {
            EXPECT_EQ(e.status, kCalcoloRiuscito) << e.err;
            EXPECT_EQ(panels(svg).size(), 1u);
            EXPECT_EQ(samples(svg).size(), m.nodi == NodiDelMetodo::puntiMedi ? 4u : 5u);
            expectValidAndRendered(file);
        } else {
            EXPECT_EQ(e.status, kCalcoloRifiutato);
            EXPECT_EQ(e.err, std::string("newton: --svg: il metodo ") + m.nome +
                                 " non ha aree da disegnare (i suoi errori si disegnano con --svg-convergenza FILE); "
                                 "il disegno non \x8A scritto\n");
            EXPECT_FALSE(exists(file));
        }
        std::remove(file.c_str());
    }
    // Six numbers of parts at most, each of them up to 500 parts: the table is written.
    const struct {
        const char* n;
        std::string err;
    } rifiuti[] = {
        {"2,4,8,16,32,64,128",
         "newton: --svg: un disegno mostra al massimo 6 numeri di parti, qui sono 7; il disegno "
         "non \x8A scritto\n"},
        {"4,8,600", "newton: --svg: 600 parti sono troppe da disegnare (al massimo 500); il disegno non \x8A "
                    "scritto\n"},
    };
    for (const auto& r : rifiuti) {
        const std::string file = kBase + "-troppi.svg";
        OpzioniCalcolo o = opzioni("x", "0", "1", r.n, "trapezi");
        o.svg = file.c_str();
        const Transcript e = runMode(o);
        EXPECT_EQ(e.status, kCalcoloRifiutato);
        EXPECT_EQ(e.err, r.err);
        EXPECT_NE(e.out.find("parti"), std::string::npos);
        EXPECT_FALSE(exists(file));
    }
}

// How a picture is read for its legibility: the width of its page, the size of each text,
// the box of each line of text, and the marks and lines of its data, all on the page.
struct Box {
    double x0, y0, x1, y1;
};
struct Page {
    double width = 0, height = 0;
    std::vector<std::pair<double, std::string>> sizes;  // each text's size and its words
    std::vector<std::pair<Box, std::string>> labels;
    std::vector<Box> marks;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> lines;
};

// The characters a text shows: its markup taken out, an entity one character.
size_t shown(const std::string& text) {
    const std::string plain =
        std::regex_replace(std::regex_replace(text, std::regex("<[^>]*>"), ""), std::regex("&[^;]*;"), "e");
    size_t n = 0;
    for (unsigned char c : plain) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The box of a line of text at its baseline, as wide as half a size and a little more a
// character; turned a quarter round (x, y) for the vertical axis's name.
Box textBox(double x, double y, const std::string& anchor, double size, size_t characters, bool turned) {
    const double w = 0.55 * size * static_cast<double>(characters);
    const double start = anchor == "middle" ? -w / 2 : anchor == "end" ? -w : 0;
    if (turned) return {x - 0.75 * size, y - start - w, x + 0.2 * size, y - start};
    return {x + start, y - 0.75 * size, x + start + w, y + 0.2 * size};
}

Page readPage(const std::string& svg) {
    Page page;
    struct Context {
        double size, dx, dy;
    };
    std::vector<Context> stack{{0, 0, 0}};
    std::regex tag("<(/?)([a-zA-Z]+)([^>]*?)(/?)>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1] == "/") {
            stack.pop_back();
            continue;
        }
        const std::string name = m[2], element = m.str();
        Context c = stack.back();
        if (!attribute(element, "font-size").empty()) c.size = number(element, "font-size");
        std::smatch t;
        const std::string transform = attribute(element, "transform");
        if (std::regex_search(transform, t, std::regex("translate\\(([-0-9.]+) ([-0-9.]+)\\)"))) {
            c.dx += std::stod(t[1]);
            c.dy += std::stod(t[2]);
        }
        if (name == "svg") {
            page.width = number(element, "width");
            page.height = number(element, "height");
        }
        const std::string classe = attribute(element, "class");
        if (name == "text" || name == "tspan") {
            const size_t fine = svg.find("</text>", static_cast<size_t>(m.position()));
            const std::string inside = svg.substr(static_cast<size_t>(m.position() + m.length()),
                                                  fine - static_cast<size_t>(m.position() + m.length()));
            page.sizes.emplace_back(c.size * 1200 / page.width, inside);
            // Each line of a text: its first up to the first line break, each break's own.
            const std::string line = name == "text" ? inside.substr(0, inside.find("<tspan class=\"a-capo\""))
                                                    : inside.substr(0, inside.find("</tspan>"));
            if (name == "text" || classe == "a-capo")
                page.labels.emplace_back(textBox(c.dx + number(element, "x"), c.dy + number(element, "y"),
                                                 attribute(element, "text-anchor"), c.size, shown(line),
                                                 transform.find("rotate") != std::string::npos),
                                         line);
        }
        auto at = [&c](double x, double y) { return std::make_pair(c.dx + x, c.dy + y); };
        if (classe == "campione" || classe == "punto" || classe == "segnato") {
            if (name == "circle") {
                const double r = number(element, "r");
                page.marks.push_back({c.dx + number(element, "cx") - r, c.dy + number(element, "cy") - r,
                                      c.dx + number(element, "cx") + r, c.dy + number(element, "cy") + r});
            } else if (name == "rect") {
                page.marks.push_back({c.dx + number(element, "x"), c.dy + number(element, "y"),
                                      c.dx + number(element, "x") + number(element, "width"),
                                      c.dy + number(element, "y") + number(element, "height")});
            } else {
                Box b{1e9, 1e9, -1e9, -1e9};
                for (const auto& [x, y] :
                     pathPoints("M" + std::regex_replace(attribute(element, "points"), std::regex(" "), " L"))) {
                    b = {std::fmin(b.x0, c.dx + x), std::fmin(b.y0, c.dy + y), std::fmax(b.x1, c.dx + x),
                         std::fmax(b.y1, c.dy + y)};
                }
                page.marks.push_back(b);
            }
        }
        if (classe == "curva" || classe == "linea" || classe == "limite") {
            // A path of M and L commands: a line between each L and the point before.
            const std::string d = attribute(element, "d");
            std::regex passo("([ML])(-?[0-9.]+),(-?[0-9.]+)");
            std::pair<double, double> prima{};
            for (auto p = std::sregex_iterator(d.begin(), d.end(), passo); p != std::sregex_iterator(); ++p) {
                const auto q = at(std::stod((*p)[2]), std::stod((*p)[3]));
                if ((*p)[1] == "L") page.lines.emplace_back(prima, q);
                prima = q;
            }
        }
        if (classe == "riferimento")
            page.lines.emplace_back(at(number(element, "x1"), number(element, "y1")),
                                    at(number(element, "x2"), number(element, "y2")));
        if (m[4] != "/") stack.push_back(c);
    }
    return page;
}

bool overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Whether the segment from p to q passes through the box.
bool crosses(const Box& b, std::pair<double, double> p, std::pair<double, double> q) {
    double t0 = 0, t1 = 1;
    const double dx = q.first - p.first, dy = q.second - p.second;
    const double limits[][2] = {
        {-dx, p.first - b.x0}, {dx, b.x1 - p.first}, {-dy, p.second - b.y0}, {dy, b.y1 - p.second}};
    for (const auto& [a, r] : limits) {
        if (a == 0) {
            if (r < 0) return false;
            continue;
        }
        const double t = r / a;
        if (a < 0) t0 = std::fmax(t0, t);
        if (a > 0) t1 = std::fmin(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

TEST(Picture, EveryKindOfPictureIsLegibleAt1200PixelsAndItsTextsCoverNoData) {
    const struct {
        const char *formula, *a, *b, *n, *metodo, *esatto;
        bool convergenza;
    } casi[] = {
        {"sen(x)", "-1", "2", "6", "rettangoli", "0.956449", false},
        {"sen(x)", "-1", "2", "6", "tutti", "0.956449", false},
        {"sen(x)", "0", "3.14159265", "8", "puntomedio", "2", false},
        {"x^3", "0", "1", "4", "simpson", "0.25", false},
        {"ln(x)", "0", "1", "8", "trapezi", "-1", false},
        {"1/(x-(1/2))", "0", "1", "4", "tutti", nullptr, false},
        {"x^2", "0", "1", "100", "rettangoli", "0.333333333333333", false},
        {"x^2", "0", "1", "500", "tutti", nullptr, false},
        {"x^2", "0", "1", "2,4,8,16", "trapezi", "0.333333333333333", false},
        {"x^2", "0", "1", "2,4,8,16,32", "tutti", "0.333333333333333", false},
        {"(x^5)-(3*x)", "-1", "1.5", "2,4,6,8,10,12", "simpson", nullptr, false},
        {"sen(x)", "0", "pi", "4", "trapezi,puntomedio,simpson", "2", false},
        {"x^2", "0", "1", "4,8,16,32,64,100,128,256", "tutti", "0.333333333333333", true},
        {"sen(x)", "0", "pi", "2,4,8,16,32,64,128,256,512,1024", "trapezi,puntomedio,simpson", "2", true},
        {"x", "0", "1", "2,4", "trapezi", "0.5", true},
        {"sen(x)", "0", "3.141592653589793", "1", "romberg", "2", true},
        {"1/(x+1)", "0", "1", "2,4,8,16,32,64,128,256,512,1024", "simpson", "0.6931471805599453", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.formula) + " -n " + c.n + " -m " + c.metodo);
        Disegno d = draw(c.formula, c.a, c.b, c.n, c.metodo, c.esatto, c.convergenza);
        ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
        const Page page = readPage(d.svg);
        ASSERT_GT(page.width, 0);
        ASSERT_FALSE(page.labels.empty());
        for (const auto& [size, text] : page.sizes) EXPECT_GE(size, 14) << text;
        for (const auto& [box, text] : page.labels) {
            // Inside the page, and over no mark and no line of the data.
            EXPECT_GE(box.x0, 0) << text;
            EXPECT_LE(box.x1, page.width) << text;
            EXPECT_LE(box.y1, page.height) << text;
            const Box interno{box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1};
            for (const Box& mark : page.marks) EXPECT_FALSE(overlaps(interno, mark)) << text;
            for (const auto& [p, q] : page.lines)
                EXPECT_FALSE(crosses(interno, p, q))
                    << text << " covers the line " << p.first << "," << p.second << " " << q.first << "," << q.second;
        }
    }
}

}  // namespace
