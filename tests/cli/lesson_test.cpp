// The tables of a lesson as a teacher gives it, with the default options: the textbook's
// methods on the textbook's nodes, several methods side by side with their orders until
// the fields' bound, a table that fits a projector, constants as a teacher writes them,
// and no wrong value without a mark.
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "support/cli_run.h"

namespace {

std::vector<std::string> parole(const std::string& riga) {
    std::vector<std::string> v;
    std::istringstream s(riga);
    for (std::string p; s >> p;) v.push_back(p);
    return v;
}

// The header and the rows of a table: the lines from the one that begins with "parti" up to
// the first note.
std::vector<std::vector<std::string>> tabella(const std::string& testo, size_t n) {
    std::vector<std::vector<std::string>> t;
    for (const std::string& r : righe(testo)) {
        const std::vector<std::string> p = parole(r);
        if (t.empty() && (p.empty() || p[0] != "parti")) continue;
        if (t.size() <= n) t.push_back(p);
    }
    return t;
}

size_t colonna(const std::vector<std::string>& intestazione, const std::string& nome) {
    for (size_t k = 0; k < intestazione.size(); ++k)
        if (intestazione[k] == nome) return k;
    ADD_FAILURE() << "no column " << nome;
    return 0;
}

const char* const kPotenzeDiDue = "2,4,8,16,32,64,128,256,512,1024";

TEST(Lesson, ThreeMethodsSideBySideReadTheirOrdersUntilTheFieldsBound) {
    OpzioniCalcolo o = opzioni("sen(x)", "0", "pi", kPotenzeDiDue, "trapezi,puntomedio,simpson", "2");
    const Transcript e = runMode(o);
    ASSERT_EQ(e.status, kCalcoloRiuscito) << e.err;
    // Each method's nodes are named: the dialog's for the trapezoids, the textbook's for the
    // others.
    const std::vector<std::string> r = righe(e.out);
    EXPECT_EQ(r.at(1), "nodi del dialogo, accumulati: a, a + h, (a + h) + h, ...: trapezi");
    EXPECT_EQ(r.at(2), "nodi a + k\xFAh, k = 0, 1, ..., n: simpson");
    EXPECT_EQ(r.at(3), "nodi a + (k + 1/2)\xFAh, k = 0, 1, ..., n - 1: puntomedio");
    const auto t = tabella(e.out, 10);
    ASSERT_EQ(t.size(), 11u) << e.out;
    // The columns in the order given.
    EXPECT_LT(colonna(t[0], "trapezi"), colonna(t[0], "puntomedio"));
    EXPECT_LT(colonna(t[0], "puntomedio"), colonna(t[0], "simpson"));
    const struct {
        const char* metodo;
        double ordine;
        bool finoAlLimite;  // the error meets the fields' bound within 1024 parts
    } casi[] = {{"trapezi", 2, false}, {"puntomedio", 2, false}, {"simpson", 4, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.metodo);
        const size_t k = colonna(t[0], std::string("ordine_") + c.metodo);
        const size_t rapporto = colonna(t[0], std::string("rapp_") + c.metodo);
        bool oltre = false;
        int letti = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            const std::string& cella = t[i][k];
            if (cella == "n.s." || t[i][rapporto] == "n.s.") oltre = true;
            if (oltre) {
                EXPECT_TRUE(cella == "n.s." || cella == "-") << t[i][0] << " parts: " << cella;
                continue;
            }
            if (cella.back() == '*') continue;  // a row that missed its sample at b, or after it
            // From 2 to 4 parts Simpson's rule is not yet in its asymptotic range: 4.37.
            EXPECT_NEAR(std::strtod(cella.c_str(), nullptr), c.ordine, 0.4) << t[i][0] << " parts";
            ++letti;
        }
        EXPECT_EQ(oltre, c.finoAlLimite);
        EXPECT_GE(letti, 3);
    }
    // Simpson's rule at 16 parts, on the textbook's nodes, is the textbook's 2.000016591 to
    // within the fields' precision.
    o.csv = true;
    o.parti = "16";
    o.metodo = "simpson";
    const std::vector<std::string> csv = righe(runMode(o).out);
    ASSERT_EQ(csv.size(), 2u);
    std::vector<std::string> campi;
    std::istringstream s(csv[1]);
    for (std::string c; std::getline(s, c, ',');) campi.push_back(c);
    EXPECT_NEAR(std::strtod(campi.at(4).c_str(), nullptr), 2.000016591047936, 1e-6) << csv[1];
}

TEST(Lesson, TheDefaultTableWithTheExactValueFitsInAHundredColumns) {
    const struct {
        const char *formula, *a, *b, *n, *esatto;
    } casi[] = {
        {"sen(x)", "0", "pi", "1,2,4,8,16,32,64,128,256,512,1024", "2"},
        {"x^2", "0", "1", "10,100,1000,10000,100000", "1/3"},
        {"1/(x+1)", "0", "1", "4,16,64,256,1024,4096", "ln(2)"},
        {"rad(x)", "0", "1", "3,30,300,3000", "2/3"},
    };
    for (const auto& c : casi) {
        const Transcript e = runMode(opzioni(c.formula, c.a, c.b, c.n, nullptr, c.esatto));
        ASSERT_EQ(e.status, kCalcoloRiuscito) << e.err;
        size_t piuLarga = 0;
        for (const std::string& r : righe(e.out)) piuLarga = std::max(piuLarga, r.size());
        EXPECT_LE(piuLarga, 100u) << c.formula << "\n" << e.out;
    }
}

TEST(Lesson, ConstantsAsATeacherWritesThem) {
    // The same table as the decimal values give, after the line that names the values used.
    const struct {
        const char *formula, *b, *esatto, *bDecimale, *esattoDecimale, *valori;
    } casi[] = {
        {"sen(x)", "pi", "2", "3.141592653589793", "2", "valori: b = pi = 3.141592653589793"},
        {"x^2", "1", "1/3", "1", "0.3333333333333333", "valori: valore esatto = 1/3 = 0.3333333333333333"},
        {"ln(x+1)", "1", "2*ln(2)-1", "1", "0.38629436111989063",
         "valori: valore esatto = 2*ln(2)-1 = 0.38629436111989063"},
        {"rad(x)", "e^2", "2/3*e^3", "7.38905609893065", "13.39035794879178",
         "valori: b = e^2 = 7.38905609893065, valore esatto = 2/3*e^3 = 13.39035794879178"},
    };
    for (const auto& c : casi) {
        const Transcript espressa = runMode(opzioni(c.formula, "0", c.b, "4,8,16", nullptr, c.esatto));
        const Transcript decimale =
            runMode(opzioni(c.formula, "0", c.bDecimale, "4,8,16", nullptr, c.esattoDecimale));
        ASSERT_EQ(espressa.status, kCalcoloRiuscito) << espressa.err;
        std::vector<std::string> r = righe(espressa.out);
        EXPECT_EQ(r.at(0), c.valori);
        r.erase(r.begin());
        EXPECT_EQ(r, righe(decimale.out)) << c.esatto;
        EXPECT_EQ(espressa.err, decimale.err);
    }
    // A malformed one is refused with the caret under the fault, nothing computed.
    const Transcript e = runMode(opzioni("x", "0", "1", "4", nullptr, "2*"));
    EXPECT_EQ(e.status, kCalcoloRifiutato);
    EXPECT_EQ(e.err, "newton: -t '2*': manca un valore alla fine\n  -t 2*\n       ^\n");
    EXPECT_EQ(e.out, "");
}

TEST(Lesson, SimpsonOnTheDialogsNodesGivesNoValueWhereThePairsDoNotClose) {
    // f = 1 on [0, 1] in 100 parts: the accumulated abscissa passes 1 before it is sampled,
    // and 100 samples leave 99 parts, whose pairs do not close.
    OpzioniCalcolo o = opzioni("1", "0", "1", "100", "simpson", "1");
    o.nodi = "accumulati";
    const Transcript e = runMode(o);
    const auto t = tabella(e.out, 1);
    ASSERT_EQ(t.size(), 2u) << e.out;
    EXPECT_EQ(t[1][colonna(t[0], "simpson")], "-*");
    EXPECT_EQ(t[1][colonna(t[0], "errore")], "-");
    EXPECT_NE(e.out.find("simpson non ha valore"), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("0.986667"), std::string::npos) << e.out;
    // On the textbook's nodes, the default, it is 1.
    o.nodi = nullptr;
    const auto esatta = tabella(runMode(o).out, 1);
    EXPECT_EQ(esatta[1][colonna(esatta[0], "simpson")], "1");
}

TEST(Lesson, EveryRombergEntryBuiltFromAMarkedRowIsMarked) {
    // x^2 on [0, 1] from 100 parts on the dialog's nodes: the levels of 100 and 200 parts
    // miss their sample at 1. An entry without the mark is the textbook's to the fields'
    // precision; an entry that is not has the mark.
    OpzioniCalcolo o = opzioni("x^2", "0", "1", "100", "romberg", "1/3");
    o.nodi = "accumulati";
    const auto accumulati = tabella(runMode(o).out, 5);
    o.nodi = nullptr;
    const Transcript libro = runMode(o);
    const auto esatti = tabella(libro.out, 5);
    EXPECT_EQ(libro.out.find('*'), std::string::npos) << libro.out;
    ASSERT_EQ(accumulati.size(), 6u);
    ASSERT_EQ(esatti.size(), 6u);
    int segnati = 0;
    for (size_t i = 1; i < 6; ++i)
        for (size_t j = 1; j <= i; ++j) {
            const size_t k = colonna(accumulati[0], "R" + std::to_string(j));
            const std::string& cella = accumulati[i][k];
            const double v = std::strtod(cella.c_str(), nullptr), w = std::strtod(esatti[i][k].c_str(), nullptr);
            if (cella.back() == '*') {
                ++segnati;
                continue;
            }
            EXPECT_NEAR(v, w, 2e-6) << accumulati[i][0] << " parts, R" << j;
        }
    // R1 of 100 and 200 parts, and the entries made from them, row by row: 1, 2, 2, 2 and 2.
    EXPECT_EQ(segnati, 9);
    EXPECT_EQ(accumulati[3][colonna(accumulati[0], "R3")], "0.335324*");
}

TEST(Lesson, TheSumsAreNamedByTheEndOfThePartTheyTake) {
    // 1/(x+1) falls: its sum at the right end of each part is the smaller, though the
    // dialog calls it the sum by excess.
    const Transcript e = runMode(opzioni("1/(x+1)", "0", "1", "4", "rettangoli", "ln(2)"));
    const auto t = tabella(e.out, 1);
    EXPECT_EQ(t[1][colonna(t[0], "destra")], "0.634524");
    EXPECT_EQ(t[1][colonna(t[0], "sinistra")], "0.759524");
    EXPECT_NE(
        e.out.find("destra < sinistra a 4 parti: f vi scende, e la somma che il dialogo chiama per eccesso \x8A "
                   "la minore"),
        std::string::npos)
        << e.out;
}

}  // namespace
