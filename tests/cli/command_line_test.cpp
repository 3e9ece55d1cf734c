// The command-line mode in-process, on scratch files for its two streams: the formula's
// refusals with their caret, the numbers' refusals, the rows that miss the sample at b,
// the failures told once a row, the CSV read back and the picture.
#include "cli/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/number_format.h"
#include "platform/error_reasons.h"
#include "support/cli_run.h"
#include "support/dialog_driver.h"
#include "support/entry_texts.h"

namespace {

OpzioniCalcolo opzioni(const char* formula, const char* a, const char* b, const char* n, const char* metodo = nullptr,
                       const char* esatto = nullptr) {
    OpzioniCalcolo o;
    o.formula = formula;
    o.limiteA = a;
    o.limiteB = b;
    o.parti = n;
    o.metodo = metodo;
    o.esatto = esatto;
    return o;
}

// The message of a check as this mode writes it: on its own lines, no key prompt.
std::string messaggio(std::string m) {
    const std::string tasto = "Premere ENTER";
    if (m.size() >= tasto.size() && m.compare(m.size() - tasto.size(), tasto.size(), tasto) == 0)
        m.erase(m.size() - tasto.size());
    while (!m.empty() && m.front() == '\n') m.erase(0, 1);
    while (!m.empty() && m.back() == '\n') m.pop_back();
    return m;
}

std::string rifiuto(const std::string& m, const std::string& formula, size_t caret) {
    return messaggio(m) + "\n  f(x)= " + formula + "\n" + std::string(8 + caret, ' ') + "^\n";
}

std::vector<std::string> campi(const std::string& riga, char separatore) {
    std::vector<std::string> v;
    std::string campo;
    std::istringstream s(riga);
    if (separatore == ' ') {
        while (s >> campo) v.push_back(campo);
    } else {
        while (std::getline(s, campo, separatore)) v.push_back(campo);
        if (!riga.empty() && riga.back() == separatore) v.emplace_back();
    }
    return v;
}

std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> v;
    std::string r;
    std::istringstream s(testo);
    while (std::getline(s, r)) v.push_back(r);
    return v;
}

TEST(CommandLine, FormulaRefusedWithTheEntryMessageAndACaretUnderTheToken) {
    const std::string kSconosciuto =
        "Simbolo sconosciuto: la formula si scrive con le cifre, x, + - * / ^, sen( cos( tan( rad( ln( e le "
        "parentesi ( )";
    const std::string kPrecedutoNumero = "Non ci pu\x95 essere questo simbolo preceduto da un numero\n";
    const std::string kNonPreceduto =
        "Non ci pu\x95 essere questo simbolo non preceduto da una operazione semplice\no da una parentesi aperta\n";
    const std::string kChiusaOperatore =
        "\nNon ci pu\x95 essere una parentesi chiusa preceduta da simboli semplici\n";
    const std::string kVuota = "\n\nLa funzione deve essere composta da almeno un elemento.Premere ENTER";
    const struct {
        const char* formula;
        std::string messaggio;
        size_t caret;
    } casi[] = {
        {"*x", kPrimoCarattere, 0},         // an operator that may not stand first
        {"x)", kNessunaAperta, 1},          // rule 1
        {"x + ( )", kVicinoAperta, 6},      // rule 5b, blanks between the tokens
        {"x+*2", kSimboliVicini, 2},        // rule 3
        {"(-x)", kSimboliVicini, 1},        // a sign only as the first character
        {"2x", kXVicine, 1},                // rule 4
        {"(x)2", kCifraDopo, 3},            // rule 7
        {"x+(2(x))", kPrecedutoNumero, 4},  // rule 6a
        {"x^sen(x)", kNonPreceduto, 2},     // rule 6b
        {"cos(x(x))", kNonPreceduto, 5},    // rule 6b on a plain "(" after cos(x
        {"2ln(x)", kNonPreceduto, 1},       // rule 6c
        {"x+)", kNessunaAperta, 2},         // rule 1 before rule 5a
        {"(x+)", kChiusaOperatore, 3},      // rule 5a
        {"x-", kFineOperatore, 1},          // finish: an operator at the end
        {"2*ln(", kFineOperatore, 2},       // finish: an open function at the end
        {"((x)", kFineParentesi, 3},        // finish: the counts differ
        {"", kVuota, 0},                    // finish: nothing at all
        {"x y", kSconosciuto, 2},           // no such token
        {"sen (x)", kSconosciuto, 0},       // a function name is spelled with its "("
        {"X", kSconosciuto, 0},
    };
    for (const auto& c : casi) {
        Transcript e = runMode(opzioni(c.formula, "0", "1", "2"));
        EXPECT_EQ(e.err, rifiuto(c.messaggio, c.formula, c.caret)) << c.formula;
        EXPECT_EQ(e.out, "") << c.formula;
        EXPECT_EQ(e.status, kCalcoloRifiutato) << c.formula;
    }
}

TEST(CommandLine, FormulaThatDoesNotFitTheBufferIsRefusedAtTheTokenThatOverflows) {
    // 25 times "x+" is 50 characters: the last "x" has no room.
    std::string formula;
    for (int k = 0; k < 25; ++k) formula += "x+";
    formula += "x";
    Transcript e = runMode(opzioni(formula.c_str(), "0", "1", "2"));
    EXPECT_EQ(e.err, rifiuto("\n\nLa funzione ha raggiunto la lunghezza massima.Premere ENTER", formula, 50));
    EXPECT_EQ(e.status, kCalcoloRifiutato);
}

TEST(CommandLine, EveryTokenSpellingIsAccepted) {
    // Blanks between tokens change nothing.
    Transcript stretta = runMode(opzioni("(cos(x)^2)+(sen(x)^2)+tan(x)-rad(x+1)*ln(x+2)/3", "0", "1", "4"));
    Transcript larga =
        runMode(opzioni(" ( cos( x ) ^ 2 ) + (sen(x)^2)\t+ tan(x) - rad(x + 1) * ln(x+2) / 3 ", "0", "1", "4"));
    EXPECT_EQ(stretta.status, kCalcoloRiuscito) << stretta.err;
    // Nothing on the console but the warning on the order of the operations.
    EXPECT_EQ(stretta.err,
              "newton: attenzione: le operazioni si eseguono da sinistra a destra, senza precedenze: f(x) si legge "
              "((((((cos(x)^2)+(sen(x)^2))+tan(x))-rad(x+1))*ln(x+2))/3); per "
              "((((cos(x)^2)+(sen(x)^2))+tan(x))-((rad(x+1)*ln(x+2))/3)) si scrive "
              "cos(x)^2+(sen(x)^2)+tan(x)-(rad(x+1)*ln(x+2)/3)\n");
    EXPECT_EQ(larga.out, stretta.out);
    EXPECT_EQ(larga.status, kCalcoloRiuscito);
}

TEST(CommandLine, TheReadingOfTheFormulaPrecedesTheTableAndAWarningTellsTheUsualOne) {
    const std::string kAvviso =
        "newton: attenzione: le operazioni si eseguono da sinistra a destra, senza precedenze: f(x) si legge "
        "((1+x)^2); per (1+(x^2)) si scrive 1+(x^2)\n";
    Transcript e = runMode(opzioni("1+x^2", "0", "1", "4", "trapezi"));
    EXPECT_EQ(e.err, kAvviso);
    EXPECT_EQ(righe(e.out).at(0), "f(x) letta come ((1+x)^2)");
    EXPECT_EQ(campi(righe(e.out).at(2), ' ').at(3), "2.34375");  // (1+x)^2 indeed
    // The CSV holds data alone; the warning stays.
    OpzioniCalcolo o = opzioni("1+x^2", "0", "1", "4", "trapezi");
    o.csv = true;
    e = runMode(o);
    EXPECT_EQ(e.err, kAvviso);
    EXPECT_EQ(righe(e.out).at(0), "parti,passo,campioni,b_campionato,trapezi,falliti");
    // Written as the usual reading: no line, no warning.
    e = runMode(opzioni("1+(x^2)", "0", "1", "4", "trapezi"));
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(righe(e.out).at(0).substr(0, 5), "parti");
    // Operands side by side: nothing is said rather than something wrong.
    e = runMode(opzioni("x(x-2)", "0", "1", "4", "trapezi"));
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(righe(e.out).at(0).substr(0, 5), "parti");
}

TEST(CommandLine, NumbersRefusedWithTheDialogsRules) {
    const std::string kNonValido = "Valore non valido (cifre, con segno e punto decimale facoltativi: -1.5)";
    const std::string k49 = std::string(49, '1'), k50 = std::string(50, '1');
    std::string k33 = "1";
    for (int k = 2; k <= 33; ++k) k33 += "," + std::to_string(k);
    // Longer than a refusal echoes whole.
    std::string k40 = "100000";
    for (int k = 2; k <= 40; ++k) k40 += "," + std::to_string(100000 + k);
    const struct {
        const char *a, *b, *n, *metodo, *esatto;
        std::string err;
    } casi[] = {
        {"1e3", "2", "2", nullptr, nullptr, "newton: -a '1e3': " + kNonValido + "\n"},
        {"0", "1,5", "2", nullptr, nullptr, "newton: -b '1,5': " + kNonValido + "\n"},
        {"0", "1", "1.", nullptr, nullptr, "newton: -n '1.': " + kNonValido + "\n"},
        {"0", "1", "2,,4", nullptr, nullptr, "newton: -n '': " + kNonValido + "\n"},
        {"0", "1", "2", nullptr, ".5", "newton: -t '.5': " + kNonValido + "\n"},
        {"0", "0", "2", nullptr, nullptr, "newton: -b '0': b deve essere maggiore di a\n"},
        {"0", "-1", "2", nullptr, nullptr, "newton: -b '-1': b deve essere maggiore di a\n"},
        {"0", "1", "4,0", nullptr, nullptr, "newton: -n '0': il numero di parti deve essere maggiore di 0\n"},
        {"0", "1", "-4", nullptr, nullptr, "newton: -n '-4': il numero di parti deve essere maggiore di 0\n"},
        {"1", "2", "100000000000000000", nullptr, nullptr,
         "newton: -n '100000000000000000': Numero di parti troppo grande per l'intervallo\n"},
        {"0", "1", "2", "gauss", nullptr,
         "newton: -m 'gauss': metodo sconosciuto: rettangoli, trapezi, tutti, puntomedio, simpson o romberg\n"},
        {"0", "1", k50.c_str(), nullptr, nullptr,
         "newton: -n '" + k50 + "': Valore non valido (al massimo 49 caratteri)\n"},
        {"0", "1", k33.c_str(), nullptr, nullptr, "newton: -n '" + k33 + "': al massimo 32 numeri di parti\n"},
        {"0", "1", k40.c_str(), nullptr, nullptr,
         "newton: -n '" + k40.substr(0, 197) + "...': al massimo 32 numeri di parti\n"},
    };
    for (const auto& c : casi) {
        Transcript e = runMode(opzioni("x", c.a, c.b, c.n, c.metodo, c.esatto));
        EXPECT_EQ(e.err, c.err);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.status, kCalcoloRifiutato);
    }
    // As in the dialog: a signed word may end with its point, 49 digits are a number.
    const char* accettati[][3] = {{"-1.", "+1", "+4"}, {"0", k49.c_str(), "2.5"}, {"-0.5", "0.25", "0.5"}};
    for (const auto& c : accettati) {
        Transcript e = runMode(opzioni("x", c[0], c[1], c[2]));
        EXPECT_EQ(e.status, kCalcoloRiuscito) << c[1] << e.err;
    }
}

TEST(CommandLine, MissingOptionsAreNamed) {
    OpzioniCalcolo o;
    o.limiteB = "1";
    Transcript e = runMode(o);
    EXPECT_EQ(e.err, "newton: manca l'opzione -f (la formula)\n"
                     "newton: manca l'opzione -a (il limite inferiore)\n"
                     "newton: manca l'opzione -n (il numero di parti)\n");
    EXPECT_EQ(e.status, kCalcoloRifiutato);
}

TEST(CommandLine, RowsThatMissTheSampleAtBAreMarkedWithTheSamplesOfTheGrid) {
    // x^2 on [0, 1] by trapezoids: with 100 and 1000 parts the accumulated abscissa passes 1
    // by a rounding error and the sample at 1 is not taken.
    Transcript e = runMode(opzioni("x^2", "0", "1", "10,100,1000", "trapezi"));
    EXPECT_EQ(
        e.out,
        "parti  passo  campioni           trapezi  falliti\n"
        "   10    0.1       11              0.335        0\n"
        "  100   0.01      100*           0.32345        0\n"
        " 1000  0.001     1000*          0.332334        0\n"
        "* 100 parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata 1.0000000000000007 "
        "ha superato b per un errore di arrotondamento; con a + k\xFAh i campioni sarebbero 101\n"
        "* 1000 parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata 1.0000000000000007 "
        "ha superato b per un errore di arrotondamento; con a + k\xFAh i campioni sarebbero 1001\n");
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(e.status, kCalcoloRiuscito);
}

TEST(CommandLine, TheGridOfTheNoteTakesTheStepBeforeItIsRounded) {
    // On [-1, 1] with 100000 parts the stored h is a little above 2e-05, and -1 + 100000*h
    // rounds past 1; the grid of the parts themselves ends at 1.
    Transcript e = runMode(opzioni("x", "-1", "1", "100000", "trapezi"));
    std::vector<std::string> r = righe(e.out);
    ASSERT_EQ(r.size(), 3u) << e.out;
    EXPECT_EQ(campi(r[1], ' ')[2], "100000*");
    EXPECT_EQ(r[2].substr(r[2].size() - 16), "sarebbero 100001");
}

TEST(CommandLine, ALastSampleShortOfBByAWholeStepIsNoRoundingError) {
    // x on [1, 2] with 10 parts never samples 2 (1.305); 2.5 parts on [0, 1] stop at 0.8 by
    // the grid itself, not by rounding; 0.5 parts take the one sample at a.
    Transcript e = runMode(opzioni("x", "1", "2", "10", "trapezi"));
    EXPECT_EQ(righe(e.out).at(1), "   10    0.1       10*             1.305        0");
    e = runMode(opzioni("x", "0", "1", "2.5,0.5", "trapezi"));
    EXPECT_EQ(e.out, "parti  passo  campioni           trapezi  falliti\n"
                     "  2.5    0.4        3               0.32        0\n"
                     "  0.5      2        1                  0        0\n");
    e = runMode([] {
        OpzioniCalcolo o = opzioni("x", "0", "1", "10,2.5,100", "trapezi");
        o.csv = true;
        return o;
    }());
    std::vector<std::string> r = righe(e.out);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(campi(r[0], ',')[3], "b_campionato");
    EXPECT_EQ(campi(r[1], ',')[3], "1");
    EXPECT_EQ(campi(r[2], ',')[3], "0");
    EXPECT_EQ(campi(r[3], ',')[3], "0");
}

TEST(CommandLine, TheLastSampleIsFoundAfterWholeBlocksOfSamples) {
    // Steps of 2^-13 up to b itself: 8192 and 16384 samples, whole blocks of the loops.
    for (const char* b : {"0.9998779296875", "1.9998779296875"}) {
        Transcript e = runMode([b] {
            OpzioniCalcolo o = opzioni("x", "0", b, std::string(b)[0] == '0' ? "8191" : "16383", "trapezi");
            o.csv = true;
            return o;
        }());
        std::vector<std::string> r = righe(e.out);
        ASSERT_EQ(r.size(), 2u) << b;
        EXPECT_EQ(campi(r[1], ',')[3], "1") << b;
    }
}

TEST(CommandLine, ErrorsAndTheirRatios) {
    // x^2 on [0, 1], every step a power of two: the trapezoids' error h^2/6 falls by 4 at
    // every doubling, the mean's likewise; the first row has no ratio.
    Transcript e = runMode(opzioni("x^2", "0", "1", "8,16,32", nullptr, "0.333333333333333333"));
    std::vector<std::string> r = righe(e.out);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(campi(r[0], ' '),
              (std::vector<std::string>{"parti", "passo", "campioni", "eccesso", "difetto", "medio", "trapezi",
                                        "err_medio", "rapp_medio", "ordine_medio", "err_trapezi", "rapp_trapezi",
                                        "ordine_trapezi", "falliti"}));
    std::vector<std::string> prima = campi(r[1], ' ');
    EXPECT_EQ(prima[7], "0.002604");  // 1/384
    EXPECT_EQ(prima[8], "-");
    EXPECT_EQ(prima[9], "-");
    EXPECT_EQ(prima[11], "-");
    EXPECT_EQ(prima[12], "-");
    for (size_t k = 2; k < r.size(); ++k) {
        std::vector<std::string> v = campi(r[k], ' ');
        // The samples are cut to nine characters by the evaluator: not quite 4, nor order 2.
        EXPECT_NEAR(std::strtod(v[8].c_str(), nullptr), 4, 0.001) << r[k];
        EXPECT_NEAR(std::strtod(v[11].c_str(), nullptr), 4, 0.001) << r[k];
        EXPECT_NEAR(std::strtod(v[9].c_str(), nullptr), 2, 0.001) << r[k];
        EXPECT_NEAR(std::strtod(v[12].c_str(), nullptr), 2, 0.001) << r[k];
    }
}

TEST(CommandLine, FailingSamplesCountAsZeroAndAreToldOnceARow) {
    // rad(x) on [-1, 1] in 4 parts: -1, -0.5 and 0 fail, as in the dialog; both methods
    // take the same samples, which are told once.
    Transcript e = runMode(opzioni("rad(x)", "-1", "1", "4,2"));
    EXPECT_EQ(
        e.out,
        "parti  passo  campioni           eccesso           difetto             medio           trapezi  falliti\n"
        "    4    0.5        5           0.853553          0.353553          0.603553          0.603553        3\n"
        "    2      1        3                  1                 0               0.5               0.5        2\n");
    EXPECT_EQ(e.err, "newton: 4 parti: campioni con errore di calcolo, contati come 0: 3 su 5\n"
                     "newton: 2 parti: campioni con errore di calcolo, contati come 0: 2 su 3\n");
    EXPECT_EQ(e.status, kCalcoloRiuscito);
    // The reports of the mathematical functions are counted: log at 0, where the sample
    // fails before 0^0 is reached, and 0^0 at the four others.
    e = runMode(opzioni("ln(x)+(0^0)", "0", "1", "4", "rettangoli"));
    EXPECT_EQ(e.err, "newton: 4 parti: segnalazioni delle funzioni matematiche: 5 (la prima: log: SING error)\n"
                     "newton: 4 parti: campioni con errore di calcolo, contati come 0: 1 su 5\n");
}

TEST(CommandLine, CsvReadBackGivesTheTablesNumbers) {
    OpzioniCalcolo o = opzioni("(cos(x)^2)+(sen(x)^2)-x", "-1", "2.5", "3,7,100", "tutti", "-1.375");
    Transcript tabella = runMode(o);
    o.csv = true;
    Transcript csv = runMode(o);
    ASSERT_EQ(csv.status, kCalcoloRiuscito) << csv.err;
    std::vector<std::string> t = righe(tabella.out), c = righe(csv.out);
    // The table, not the CSV, begins with the reading of the formula.
    ASSERT_EQ(t[0], "f(x) letta come (((cos(x)^2)+(sen(x)^2))-x)");
    t.erase(t.begin());
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0],
              "parti,passo,campioni,b_campionato,eccesso,difetto,medio,trapezi,err_medio,rapp_medio,ordine_medio,"
              "err_trapezi,rapp_trapezi,ordine_trapezi,falliti");
    for (size_t r = 1; r < c.size(); ++r) {
        std::vector<std::string> numeri = campi(c[r], ','), celle = campi(t[r], ' ');
        ASSERT_EQ(numeri.size(), 15u) << c[r];
        numeri.erase(numeri.begin() + 3);  // b_campionato, in the table only as a mark
        ASSERT_EQ(celle.size(), numeri.size()) << t[r];
        for (size_t k = 0; k < numeri.size(); ++k) {
            if (numeri[k].empty()) {
                EXPECT_EQ(celle[k], "-");
                continue;
            }
            char* fine;
            double v = std::strtod(numeri[k].c_str(), &fine);
            EXPECT_EQ(*fine, '\0') << numeri[k];
            char testo[kNumberTextSize];
            formatDouble(v, testo);
            std::string cella = celle[k];
            if (k == 2 && cella.back() == '*') cella.pop_back();
            EXPECT_EQ(cella, testo) << "row " << r << " column " << k;
        }
    }
}

// The CSV of a run as a table of numbers by column name; an empty field is NaN.
struct TabellaCsv {
    std::vector<std::string> nomi;
    std::vector<std::vector<double>> righe;
    double operator()(size_t riga, const std::string& nome) const {
        for (size_t k = 0; k < nomi.size(); ++k)
            if (nomi[k] == nome) return righe.at(riga).at(k);
        ADD_FAILURE() << "no column " << nome;
        return NAN;
    }
};

TabellaCsv leggiCsv(OpzioniCalcolo o) {
    o.csv = true;
    Transcript e = runMode(o);
    EXPECT_EQ(e.status, kCalcoloRiuscito) << e.err;
    TabellaCsv t;
    std::vector<std::string> r = righe(e.out);
    if (r.empty()) return t;
    t.nomi = campi(r[0], ',');
    for (size_t k = 1; k < r.size(); ++k) {
        t.righe.emplace_back();
        for (const std::string& campo : campi(r[k], ','))
            t.righe.back().push_back(campo.empty() ? NAN : std::strtod(campo.c_str(), nullptr));
    }
    return t;
}

OpzioniCalcolo esatti(OpzioniCalcolo o) {
    o.nodi = "esatti";
    return o;
}

TEST(CommandLine, RombergTableOfTheSineAgreesWithThePublishedOne) {
    // The integral of sin over [0, pi] from 1 to 32 parts, as the numerical-analysis
    // textbooks print it (eight decimals). Each sample passes through a nine-character
    // field, which carries seven decimals of a sine: every entry may differ from the
    // published one by a few units of the seventh decimal, hence 5e-7.
    const double kPrimaColonna[] = {0, 1.57079633, 1.89611890, 1.97423160, 1.99357034, 1.99839336};
    const double kDiagonale[] = {0, 2.09439511, 1.99857073, 2.00000555, 1.99999999, 2.00000000};
    OpzioniCalcolo o = esatti(opzioni("sen(x)", "0", "3.141592653589793", "1", "romberg"));
    o.livelli = "6";
    TabellaCsv t = leggiCsv(o);
    ASSERT_EQ(t.righe.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t(i, "parti"), std::ldexp(1.0, static_cast<int>(i)));
        EXPECT_EQ(t(i, "campioni"), std::ldexp(1.0, static_cast<int>(i)) + 1);
        EXPECT_NEAR(t(i, "R1"), kPrimaColonna[i], 5e-7) << "row " << i;
        EXPECT_NEAR(t(i, "R" + std::to_string(i + 1)), kDiagonale[i], 5e-7) << "row " << i;
        // Row i holds R1 ... Ri: the triangle of the textbooks.
        for (size_t j = 1; j <= 6; ++j) EXPECT_EQ(std::isnan(t(i, "R" + std::to_string(j))), j > i + 1) << i << j;
    }
}

TEST(CommandLine, RombergFirstColumnIsTheTrapezoidRuleAndTheLevelsAreCounted) {
    // With the dialog's nodes R1 is its trapezoid value, bit for bit; --livelli 1 is that
    // column alone, and the default is five levels.
    OpzioniCalcolo o = opzioni("ln(x+1)", "0", "2", "3", "romberg");
    o.livelli = "3";
    TabellaCsv r = leggiCsv(o), t = leggiCsv(opzioni("ln(x+1)", "0", "2", "3,6,12", "trapezi"));
    ASSERT_EQ(r.righe.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r(i, "R1"), t(i, "trapezi")) << i;
    o.livelli = "1";
    EXPECT_EQ(leggiCsv(o).nomi,
              (std::vector<std::string>{"parti", "passo", "campioni", "b_campionato", "R1", "falliti"}));
    o.livelli = nullptr;
    EXPECT_EQ(leggiCsv(o).righe.size(), 5u);
}

TEST(CommandLine, NewMethodsOnTheTextbookCases) {
    // Simpson's rule is exact for cubics: x^3 on [0, 1] with 2 parts takes 0, 0.125 and 1,
    // all exact in their fields.
    TabellaCsv s = leggiCsv(esatti(opzioni("x^3", "0", "1", "2", "simpson", "0.25")));
    EXPECT_NEAR(s(0, "simpson"), 0.25, 1e-15);
    EXPECT_NEAR(s(0, "err_simpson"), 0, 1e-15);
    // The midpoint rule's error is about minus half the trapezoid rule's.
    TabellaCsv m = leggiCsv(esatti(opzioni("x^2", "0", "1", "4,8,16", "puntomedio", "0.333333333333333333")));
    TabellaCsv t = leggiCsv(esatti(opzioni("x^2", "0", "1", "4,8,16", "trapezi", "0.333333333333333333")));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(m(i, "err_puntomedio") / t(i, "err_trapezi"), -0.5, 1e-3) << i;
        EXPECT_EQ(m(i, "campioni"), m(i, "parti"));  // one sample a part, none at b
    }
}

TEST(CommandLine, ObservedOrderOfTheTrapezoidAndSimpsonRules) {
    // sen(x) on [0, 1]: order 2 for the trapezoids, 4 for Simpson; beyond 8 parts Simpson's
    // error falls below what seven decimals carry, and already at 8 they move it by 2 %.
    const struct {
        const char *metodo, *parti, *colonna;
        double ordine, tolleranza;
    } casi[] = {
        {"trapezi", "8,16,32", "ordine_trapezi", 2, 0.01},
        {"simpson", "2,4,8", "ordine_simpson", 4, 0.15},
    };
    for (const auto& c : casi) {
        TabellaCsv t = leggiCsv(esatti(opzioni("sen(x)", "0", "1", c.parti, c.metodo, "0.45969769413186028")));
        ASSERT_EQ(t.righe.size(), 3u);
        EXPECT_TRUE(std::isnan(t(0, c.colonna)));
        for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(t(i, c.colonna), c.ordine, c.tolleranza) << c.metodo << i;
    }
}

TEST(CommandLine, ExactNodesTakeTheSampleAtBWhereTheAccumulatedOnesMissIt) {
    // sen(x) on [0, pi]: the accumulated abscissa passes b at 16 and 32 parts.
    OpzioniCalcolo o = opzioni("sen(x)", "0", "3.141592653589793", "1,2,4,8,16,32", "trapezi");
    TabellaCsv accumulati = leggiCsv(o), griglia = leggiCsv(esatti(o));
    for (size_t i = 0; i < 6; ++i) {
        const double n = std::ldexp(1.0, static_cast<int>(i));
        EXPECT_EQ(accumulati(i, "campioni"), i < 4 ? n + 1 : n) << n;
        EXPECT_EQ(griglia(i, "campioni"), n + 1) << n;
        EXPECT_EQ(griglia(i, "b_campionato"), 1) << n;
        if (i < 4) {
            EXPECT_EQ(griglia(i, "trapezi"), accumulati(i, "trapezi")) << n;
        }
    }
    EXPECT_NEAR(griglia(4, "trapezi"), 1.99357034, 5e-7);
    EXPECT_NEAR(griglia(5, "trapezi"), 1.99839336, 5e-7);
    // The table says which nodes; no row is marked and no note follows.
    Transcript e = runMode(esatti(o));
    EXPECT_EQ(righe(e.out).at(0), "nodi esatti: a + k\xFAh, k = 0, 1, ..., n");
    EXPECT_EQ(righe(e.out).size(), 8u) << e.out;
    EXPECT_EQ(e.out.find('*'), std::string::npos) << e.out;
    // A fractional number of parts: the whole parts only, and no node at b.
    TabellaCsv f = leggiCsv(esatti(opzioni("x", "0", "1", "2.5", "rettangoli")));
    EXPECT_EQ(f(0, "campioni"), 3);
    EXPECT_EQ(f(0, "b_campionato"), 0);
    EXPECT_NEAR(f(0, "eccesso"), (0.4 + 0.8) * 0.4, 1e-15);
}

TEST(CommandLine, ItalianCsvIsThePlainOneWithSemicolonsAndDecimalCommas) {
    OpzioniCalcolo o = opzioni("(cos(x)^2)-x", "-1", "2.5", "3,100", "tutti", "-1.375");
    o.csv = true;
    std::string semplice = runMode(o).out;
    o.formatoCsv = "it";
    std::string italiano = runMode(o).out;
    ASSERT_NE(semplice.find('.'), std::string::npos);
    for (char& c : semplice) c = c == ',' ? ';' : c == '.' ? ',' : c;
    EXPECT_EQ(italiano, semplice);
}

TEST(CommandLine, EveryRowOfATableIsAsWideAsItsHeader) {
    // The widths are fixed before the first row: values from 1e-7 to 1e+20, negative and
    // failing, keep every column in line.
    const struct {
        const char *formula, *a, *b, *n, *metodo;
    } casi[] = {
        {"x^20", "-10", "10", "1,2,3,1000", "tutti"},
        {"ln(x)", "0", "0.000001", "2,10,100", "rettangoli"},
        {"1/(x-1)", "0", "2", "4,6", "simpson"},
        {"x", "0", "1", "1,2,3,1000000", "puntomedio"},
    };
    for (const auto& c : casi) {
        OpzioniCalcolo o = opzioni(c.formula, c.a, c.b, c.n, c.metodo, "1");
        Transcript e = runMode(o);
        std::vector<std::string> r = righe(e.out);
        size_t intestazione = c.metodo == std::string("puntomedio") ? 1 : 0;
        ASSERT_GT(r.size(), intestazione + 1) << c.formula;
        for (size_t k = intestazione + 1; k < r.size() && r[k][0] != '*'; ++k)
            EXPECT_EQ(r[k].size(), r[intestazione].size()) << c.formula << "\n" << e.out;
    }
}

TEST(CommandLine, OptionsOfTheNewMethodsRefused) {
    const struct {
        const char *n, *metodo, *nodi, *livelli, *formato;
        std::string err;
    } casi[] = {
        {"2,3", "simpson", nullptr, nullptr, nullptr,
         "newton: -n '2,3': con il metodo simpson il numero di parti deve essere pari, 3 non lo \x8A\n"},
        {"4,3.5", "simpson", nullptr, nullptr, nullptr,
         "newton: -n '4,3.5': con il metodo simpson il numero di parti deve essere pari, 3.5 non lo \x8A\n"},
        {"2,4", "romberg", nullptr, nullptr, nullptr,
         "newton: -n '2,4': con il metodo romberg si d\x85 un solo numero di parti\n"},
        {"2", "romberg", nullptr, "0", nullptr, "newton: --livelli '0': i livelli sono un numero intero da 1 a 20\n"},
        {"2", "romberg", nullptr, "21", nullptr,
         "newton: --livelli '21': i livelli sono un numero intero da 1 a 20\n"},
        {"2", "romberg", nullptr, "2.5", nullptr,
         "newton: --livelli '2.5': i livelli sono un numero intero da 1 a 20\n"},
        {"4000000000000000", "romberg", nullptr, "3", nullptr,
         "newton: --livelli '3': Numero di parti troppo grande per l'intervallo all'ultimo livello\n"},
        {"2", "trapezi", nullptr, "3", nullptr, "newton: --livelli '3': i livelli valgono solo con -m romberg\n"},
        {"2", nullptr, "textbook", nullptr, nullptr,
         "newton: --nodi 'textbook': nodi sconosciuti: accumulati (come nel dialogo) o esatti (a + k\xFAh)\n"},
        {"2", nullptr, nullptr, nullptr, "de",
         "newton: --csv 'de': formato sconosciuto: --csv o --csv=it (';' tra i campi, ',' per i decimali)\n"},
    };
    for (const auto& c : casi) {
        OpzioniCalcolo o = opzioni("x", "0", "1", c.n, c.metodo);
        o.nodi = c.nodi;
        o.livelli = c.livelli;
        o.formatoCsv = c.formato;
        o.csv = c.formato != nullptr;
        Transcript e = runMode(o);
        EXPECT_EQ(e.err, c.err);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.status, kCalcoloRifiutato);
    }
}

bool hasTool(const char* nome) {
    return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

long fileSize(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

TEST(CommandLine, PictureIsWellFormedAndRenders) {
    if (!hasTool("xmllint") || !hasTool("rsvg-convert"))
        GTEST_SKIP() << "xmllint or rsvg-convert is not installed (Debian: libxml2-utils, librsvg2-bin); CI has both";
    const std::string base = "/tmp/newton-cli-test-" + std::to_string(getpid());
    const std::string vuota = base + "-vuota.svg";
    std::FILE* f = std::fopen(vuota.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"920\" height=\"560\">"
               "<rect width=\"920\" height=\"560\" fill=\"white\"/></svg>\n",
               f);
    std::fclose(f);
    ASSERT_EQ(std::system(("rsvg-convert -o " + base + "-vuota.png " + vuota).c_str()), 0);
    for (const char* metodo : {"rettangoli", "trapezi", "tutti"}) {
        // ln(x) fails at 0: a gap in the curve, a sample counted as 0.
        for (const char* formula : {"x^2", "ln(x)"}) {
            const std::string svg = base + ".svg", png = base + ".png";
            OpzioniCalcolo o = opzioni(formula, "0", "1", "8,16", metodo);
            o.svg = svg.c_str();
            Transcript e = runMode(o);
            EXPECT_EQ(e.status, kCalcoloRiuscito) << e.err;
            EXPECT_EQ(std::system(("xmllint --noout " + svg).c_str()), 0) << metodo << " " << formula;
            EXPECT_EQ(std::system(("rsvg-convert -o " + png + " " + svg).c_str()), 0);
            // A drawing compresses far less than a white page of the same size.
            EXPECT_GT(fileSize(png), 4 * fileSize(base + "-vuota.png")) << metodo << " " << formula;
            std::remove(svg.c_str());
            std::remove(png.c_str());
        }
    }
    std::remove(vuota.c_str());
    std::remove((base + "-vuota.png").c_str());
}

TEST(CommandLine, PictureOfTooManyPartsIsRefusedAndTheTableWritten) {
    const std::string svg = "/tmp/newton-cli-test-" + std::to_string(getpid()) + "-troppe.svg";
    OpzioniCalcolo o = opzioni("x", "0", "1", "501,4", "trapezi");
    o.svg = svg.c_str();
    Transcript e = runMode(o);
    EXPECT_EQ(e.err,
              "newton: --svg: 501 parti sono troppe da disegnare (al massimo 500); il disegno non \x8A scritto\n");
    EXPECT_EQ(righe(e.out).size(), 4u);  // the header, two rows and the note of 501 parts
    EXPECT_EQ(fileSize(svg), -1);
    EXPECT_EQ(e.status, kCalcoloRifiutato);
    // The number as typed: it is not 500, whatever the number format makes of it.
    o.parti = "500.0000001";
    e = runMode(o);
    EXPECT_EQ(e.err, "newton: --svg: 500.0000001 parti sono troppe da disegnare (al massimo 500); il disegno non "
                     "\x8A scritto\n");
    EXPECT_EQ(e.status, kCalcoloRifiutato);
    o.svg = "/nonexistent-dir/picture.svg";
    o.parti = "4";
    e = runMode(o);
    EXPECT_EQ(e.err, std::string("newton: --svg '/nonexistent-dir/picture.svg': ") + errorReason(ENOENT) + "\n");
    EXPECT_EQ(e.status, kScritturaFallita);
}

}  // namespace
