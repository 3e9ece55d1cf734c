// The plan: which formulas it evaluates itself and which it hands to fx, and one plan
// evaluated by several threads at once. Its results against fx, bit for bit and message
// for message, are in differential_test.cpp.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "reference/evaluation.h"
#include "support/console_capture.h"
#include "support/formula.h"
#include "support/formula_text.h"

namespace {

// The reports reach the console at once, as in the dialog.
reference::SegnalazioniConsole dialogo;

TEST(Plan, FallsBackWhereTheReadingOfAFieldDependsOnTheText) {
    struct Caso {
        const char* formula;
        bool conFx;  // evaluated by fx
    };
    const Caso casi[] = {
        {"x", false},
        {"(cos(x)^2)+(sen(x)^2)", false},
        {"2^(x+1)", false},
        {"ln(x+1)", false},
        {"-(x)", false},
        {"x(x)", false},  // x, then the field: its "-" subtracts, a digit replaces
        {"((x))^3", false},
        {"(x)(x)", true},  // the first field's reading runs on into the second
        {"(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)(x)+1", true},
        {"2(x)", true},  // not a formula the entry accepts: a number runs on into the field
        {"x+", true},    // nor this: an operator with no operand
        {"sen x", true},
        {"", false},
    };
    for (const Caso& c : casi) {
        const Formula f(c.formula);
        Piano piano;
        compilaPiano(f.funzione, f.lung, piano);
        EXPECT_EQ(piano.conFx, c.conFx) << c.formula;
    }
}

TEST(Plan, OnlyPowersAndLogarithmsCanReport) {
    const struct {
        const char* formula;
        bool puo;
    } casi[] = {
        {"x", false},        {"sen(x)+cos(x)*tan(x)", false},
        {"rad(x)", false},   {"1/(x-1)", false},
        {"x^2", true},       {"2^(x+1)", true},
        {"(x)^(x)", true},   {"ln(x+1)", true},
        {"(x)(x)(x)", true},  // evaluated on its text
    };
    for (const auto& c : casi) {
        const Formula f(c.formula);
        Piano piano;
        compilaPiano(f.funzione, f.lung, piano);
        EXPECT_EQ(puoSegnalare(piano), c.puo) << c.formula;
    }
}

TEST(Plan, OnePlanManyThreads) {
    const Formula f("(cos(x)^2)+(sen(x)^2)-ln(x+1)");
    Piano piano;
    compilaPiano(f.funzione, f.lung, piano);
    ASSERT_FALSE(piano.conFx);
    constexpr int kCampioni = 20000;
    std::vector<double> attesi(kCampioni);
    for (int k = 0; k < kCampioni; ++k) attesi[k] = fx(f.funzione, f.lung, k / 1000.0, dialogo);
    std::vector<std::vector<double>> valori(4, std::vector<double>(kCampioni));
    std::vector<std::thread> lavoratori;
    lavoratori.reserve(valori.size());
    for (auto& v : valori)
        lavoratori.emplace_back([&piano, &v] {
            for (int k = 0; k < kCampioni; ++k) v[k] = fxPiano(piano, k / 1000.0, dialogo);
        });
    for (auto& t : lavoratori) t.join();
    for (const auto& v : valori) EXPECT_EQ(std::memcmp(v.data(), attesi.data(), sizeof(double) * kCampioni), 0);
}

TEST(Plan, SilentFormsGiveTheValueAndTheFailureWithoutTheReport) {
    // rad of a value not above 0 fails; x(x)(x) and 2(x) go to the text; ln at 0 reports
    // on standard error, and that report stays.
    const std::string kErrore = "Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n";
    for (const char* testo : {"rad(x)", "rad(x)(x)", "2(rad(x))", "ln(x)+1"}) {
        const Formula f(testo);
        Piano piano;
        compilaPiano(f.funzione, f.lung, piano);
        for (double x : {-1.0, 0.0, 0.5, 2.0}) {
            ConsoleCapture console;
            const double rumoroso = fx(f.funzione, f.lung, x, dialogo);
            const std::string rapporto = console.out(), segnalazioni = console.err();
            int16_t err = -1, errPiano = -1;
            const double muto = fxSilenzioso(f.funzione, f.lung, x, err, dialogo);
            const double mutoPiano = fxPianoSilenzioso(piano, x, errPiano, dialogo);
            EXPECT_EQ(console.out(), "") << testo << " at " << x;
            EXPECT_EQ(console.err(), segnalazioni + segnalazioni) << testo << " at " << x;
            EXPECT_EQ(err, rapporto == kErrore ? 1 : 0) << testo << " at " << x;
            EXPECT_EQ(errPiano, err) << testo << " at " << x;
            EXPECT_EQ(std::memcmp(&muto, &rumoroso, sizeof muto), 0) << testo << " at " << x;
            EXPECT_EQ(std::memcmp(&mutoPiano, &rumoroso, sizeof muto), 0) << testo << " at " << x;
        }
    }
}

}  // namespace
