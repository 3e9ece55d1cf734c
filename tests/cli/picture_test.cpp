// The pictures of the command-line mode, read back by their structure: how many shapes of
// each kind, the legend's entries, the marks of the failing samples and of the clipped
// curve, the part left out at b, and the geometry of the convergence picture. Every
// picture made here is also checked to be well-formed XML and to render, where xmllint
// and rsvg-convert are installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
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
    EXPECT_EQ(std::system(("rsvg-convert -o " + png + " " + svg).c_str()), 0) << svg;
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

// The texts of the legend's entries, in order.
std::vector<std::string> legend(const std::string& svg) {
    std::vector<std::string> v;
    std::regex voce("<text class=\"voce\"[^>]*>([^<]*(<tspan[^>]*>[^<]*</tspan>)?)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), voce); it != std::sregex_iterator(); ++it)
        v.push_back((*it)[1]);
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
    OpzioniCalcolo o;
    o.formula = formula;
    o.limiteA = a;
    o.limiteB = b;
    o.parti = n;
    o.metodo = metodo;
    o.esatto = esatto;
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
        // Every sample fails: no dot, five crosses on the axis, no curve at all.
        {"ln(0-x)", "1", "2", "4", "trapezi", nullptr, {0, 0, 0, 4, 0, 5, 0, 0},
         {"Trapezi = 0", "f(x)", "campioni: 5", "5 campioni falliti, contati come 0"}},
        // One failure at 0, where the curve also runs off the bottom of the range.
        {"ln(x)", "0", "1", "4", "rettangoli", nullptr, {4, 4, 0, 0, 4, 1, 1, 0},
         {"Eccesso = -0.591781", "Difetto = -0.591781", "Medio = -0.591781", "f(x)", "campioni: 5",
          "1 campione fallito, contato come 0", "curva fuori scala, tagliata"}},
        // A pole in each panel: the curve leaves through the bottom and comes back through
        // the top; the sample at the pole fails.
        {"1/(x-(1/2))", "0", "1", "4", "tutti", "0", {4, 4, 0, 4, 8, 2, 4, 0},
         {"Eccesso = 0.5", "Difetto = -0.5", "Medio = 0", "Valore esatto = 0", "Errore del medio = 0", "f(x)",
          "campioni: 5", "1 campione fallito, contato come 0", "curva fuori scala, tagliata", "Trapezi = 0",
          "Valore esatto = 0", "Errore = 0", "f(x)", "campioni: 5", "1 campione fallito, contato come 0",
          "curva fuori scala, tagliata"}},
        // 100 samples, 99 parts: the sample at 1 is missed, the last part hatched and named.
        {"x^2", "0", "1", "100", "rettangoli", "0.333333333333333", {0, 99, 1, 0, 100, 0, 0, 1},
         {"Eccesso = 0.32835", "Difetto = 0.318549", "Medio = 0.323449", "Valore esatto = 0.333333",
          "Errore del medio = -0.009884", "f(x)", "campioni: 100", kEsclusa}},
        {"x^2", "0", "1", "500", "tutti", nullptr, {0, 499, 1, 499, 1000, 0, 0, 2},
         {"Eccesso = 0.332334", "Difetto = 0.330342", "Medio = 0.331338", "f(x)", "campioni: 500", kEsclusa,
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
        OpzioniCalcolo o;
        o.formula = c.formula;
        o.limiteA = c.a;
        o.limiteB = c.b;
        o.parti = c.n;
        o.metodo = c.metodo;
        o.esatto = c.esatto;
        EXPECT_EQ(d.e.err, runMode(o).err);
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
    // The area is 360 pixels high; the rectangle of height 4 takes more than a tenth of it.
    EXPECT_GT(alto, 36);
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

// The slope on the page of the segment between two points.
double slope(std::pair<double, double> p, std::pair<double, double> q) {
    return (q.second - p.second) / (q.first - p.first);
}

TEST(Convergence, TheTrapezoidsRunParallelToTheLineOfSlopeMinusTwo) {
    Disegno d = draw("x^2", "0", "1", "4,8,16,32,64,128,256", "tutti", "0.333333333333333", true);
    ASSERT_EQ(d.e.status, kCalcoloRiuscito) << d.e.err;
    std::vector<std::string> linee = elements(d.svg, "path", "linea");
    ASSERT_EQ(linee.size(), 2u);  // medio, trapezi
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
                                 "medio (rettangoli)",
                                 "trapezi",
                                 "pendenza -1: errore come 1/n<tspan dy=\"-5\" font-size=\"9\">1</tspan>",
                                 "pendenza -2: errore come 1/n<tspan dy=\"-5\" font-size=\"9\">2</tspan>",
                                 "pendenza -4: errore come 1/n<tspan dy=\"-5\" font-size=\"9\">4</tspan>",
                             }));
}

TEST(Convergence, MarkedRowsAreRingedAndErrorsOfZeroLeftOut) {
    // 100 and 1000 parts of x^2 miss the sample at 1: both series ring those two points.
    Disegno d = draw("x^2", "0", "1", "10,100,1000", "tutti", "0.333333333333333", true);
    EXPECT_EQ(count(d.svg, "circle", "segnato"), 4u);
    EXPECT_EQ(count(d.svg, "circle", "punto") + count(d.svg, "rect", "punto"), 6u);
    EXPECT_EQ(legend(d.svg).at(5), "riga * : il campione in b non &#232; preso");
    // x by trapezoids over steps of a power of two is exact: nothing to draw on log axes.
    d = draw("x", "0", "1", "2,4", "trapezi", "0.5", true);
    EXPECT_EQ(d.e.status, kCalcoloRiuscito);
    EXPECT_EQ(count(d.svg, "circle", "punto"), 0u);
    EXPECT_EQ(legend(d.svg).back(), "errori nulli, non disegnati: 2");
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
        OpzioniCalcolo o;
        o.formula = "x";
        o.limiteA = "0";
        o.limiteB = "1";
        o.parti = c.n;
        o.esatto = c.esatto;
        o.svgConvergenza = c.percorso;
        Transcript e = runMode(o);
        EXPECT_EQ(e.status, c.stato) << c.n;
        EXPECT_EQ(e.err, c.err);
        // A refusal comes before any row; a picture that cannot be written leaves the table.
        EXPECT_EQ(e.out.empty(), c.stato == kCalcoloRifiutato) << e.out;
        EXPECT_FALSE(exists(file));
    }
}

}  // namespace
