// The sampling loops on several threads against the single loop: the same sums bit for
// bit, the same sample count and the same bytes on both streams in the same order,
// whatever the number of threads. (Key waits need the real program on a terminal: see
// tests/program/threads_test.cpp.)
//
// Plan: formulas that never fail, that fail on standard output (the calculation error
// and its key wait), on standard error (the reports of ln and ^) or on both, over runs
// of failing samples and at single samples on the edges of the blocks; the evaluations
// leave the calling thread only where they pay. The sinks on the same cases: a worker's
// record replayed says what the evaluation says directly, a block too full to record
// included; the command line's sink counts each failure and report once on any number of
// threads; two loops with workers at once; an Esc answer to a calculation error stops the
// loop wherever the failing sample is taken. On POSIX, a worker is born with the signals
// that the first thread handles blocked.
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

#include "evaluator/evaluation.h"
#include "evaluator/plan.h"
#include "evaluator/reports.h"
#include "integration/dialog_reports.h"
#include "integration/integration_dialog.h"
#include "integration/rectangles.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "platform/threads.h"
#include "support/console_capture.h"
#include "support/formula.h"
#include "support/formula_text.h"

namespace {

constexpr int16_t kMoltiThread = 7;

// The interval of [a, b] in parti parts, its step as the dialog computes it.
Intervallo intervallo(double a, double b, double parti) { return {a, b, passoIntegrazione(a, b, parti)}; }

// The loop over the dialog's abscissas of iv on `thread` threads, adding with somme.
template <class F, class Somme>
bool campionaDialogo(F& valuta, Segnalazioni& s, const Intervallo& iv, int16_t thread, Somme& somme,
                     int64_t& campioni) {
    return campiona({valuta, s, {.thread = thread}}, Nodi(TipoNodi::accumulati, iv, 0), somme, campioni);
}

// The trapezoid sum of that loop.
template <class F>
bool sommaTrapezi(F& valuta, Segnalazioni& s, const Intervallo& iv, int16_t thread, double& som, int64_t& campioni) {
    SommaTrapezi somme;
    const bool fatto = campionaDialogo(valuta, s, iv, thread, somme, campioni);
    som = somme.somma();
    return fatto;
}

bool stessiBit(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

struct Caso {
    const char* formula;
    double a, b, parti;
};

// h = 1/8192 is exact, so the abscissas are i/8192 and block k starts at x = k.
const Caso kCasi[] = {
    {"(cos(x)^2)+(sen(x)^2)", 0, 1, 3 * kSamplesPerBlock},  // three blocks and one sample
    {"x", 1, 2, 2 * kSamplesPerBlock - 1},                  // at the threshold
    {"rad(x)", -1, 1, 40000},                               // the first half fails
    {"ln(x)", -1, 1, 30001},                                // both streams, half the samples
    {"ln(x)", 0, 1, 20000},                                 // "log: SING error" at the first
    {"(x^x)", -1, 1, 20000},                                // "pow: DOMAIN error", then the error
    {"1/((x-1)*(x-3))", 0, 3, 3 * kSamplesPerBlock},        // first of block 1, the last sample
    {"1/((x-2)*(x-1))", 0, 3, 3 * kSamplesPerBlock - 1},    // near the edges of the blocks
};

// Enough samples for the workers, with failures and reports of every kind in them: blocks
// with more reports than a worker's record keeps.
const Caso kCasiGrandi[] = {
    {"ln(x)", -1, 1, 100000},
    {"(x^x)", -1, 1, 100000},
    {"(rad(x)+ln(x+1))*(0^0)", -1, 1, 100000},
};

struct Uscita {
    std::string out, err, insieme;
    double som, prim, ulti, trapezi;
    int64_t campioni, campioniTrapezi;
};

Uscita integra(const Caso& c, int16_t thread) {
    Formula f(c.formula);
    const Intervallo iv = intervallo(c.a, c.b, c.parti);
    Uscita u{};
    {
        ConsoleCapture console;
        rettangoli(f.funzione, f.lung, {iv, 1, 0.5}, thread);
        trapezi(f.funzione, f.lung, {iv, 2, 0}, thread);
        u.out = console.out();
        u.err = console.err();
    }
    ConsoleCapture console({.merge = true});
    auto valuta = [&f](double x, Segnalazioni& s) { return fx(f.funzione, f.lung, x, s); };
    SegnalazioniDialogo dialogo;
    SommeRettangoli somme;
    campionaDialogo(valuta, dialogo, iv, thread, somme, u.campioni);
    u.som = somme.som;
    u.prim = somme.prim;
    u.ulti = somme.ulti;
    sommaTrapezi(valuta, dialogo, iv, thread, u.trapezi, u.campioniTrapezi);
    u.insieme = console.out();
    return u;
}

TEST(IntegrationThreads, SameBytesAndBitsOnAnyNumberOfThreads) {
    std::vector<Caso> casi(std::begin(kCasi), std::end(kCasi));
    casi.insert(casi.end(), std::begin(kCasiGrandi), std::end(kCasiGrandi));
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.formula) + " over [" + std::to_string(c.a) + ", " + std::to_string(c.b) + "]");
        const Uscita uno = integra(c, 1);
        for (int16_t n : {int16_t{2}, kMoltiThread}) {
            SCOPED_TRACE(std::to_string(n) + " threads");
            const Uscita molti = integra(c, n);
            EXPECT_TRUE(molti.out == uno.out);  // megabytes: no dump of them
            EXPECT_TRUE(molti.err == uno.err);
            EXPECT_TRUE(molti.insieme == uno.insieme);
            EXPECT_TRUE(stessiBit(molti.som, uno.som) && stessiBit(molti.prim, uno.prim) &&
                        stessiBit(molti.ulti, uno.ulti) && stessiBit(molti.trapezi, uno.trapezi));
            EXPECT_EQ(molti.campioni, uno.campioni);
            EXPECT_EQ(molti.campioniTrapezi, uno.campioniTrapezi);
        }
    }
}

TEST(IntegrationThreads, TheCasesFailWhereTheyShould) {
    const std::string kErrore = "Si \x8A verificato un errore durante i calcoli";
    auto conta = [](const std::string& s, const std::string& cosa) {
        int n = 0;
        for (auto p = s.find(cosa); p != std::string::npos; p = s.find(cosa, p + 1)) ++n;
        return n;
    };
    // Messages of the two methods together, from the single loop.
    const struct {
        int caso, errori, log, pow;
    } attesi[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 2 * 20001, 0, 0}, {3, 2 * 15001, 2 * 15001, 0}, {4, 2, 0, 0}, {6, 4, 0, 0},
    };
    for (const auto& a : attesi) {
        const Uscita u = integra(kCasi[a.caso], 1);
        EXPECT_EQ(conta(u.out, kErrore), a.errori) << kCasi[a.caso].formula;
        EXPECT_EQ(conta(u.err, "log: DOMAIN error\n"), a.log) << kCasi[a.caso].formula;
        EXPECT_EQ(conta(u.err, "pow: DOMAIN error\n"), a.pow) << kCasi[a.caso].formula;
    }
    EXPECT_EQ(integra(kCasi[4], 1).err, "log: SING error\nlog: SING error\n");
    // Every negative abscissa fails on both streams.
    const Uscita potenza = integra(kCasi[5], 1);
    EXPECT_EQ(conta(potenza.err, "pow: DOMAIN error\n"), 2 * 10000);
    EXPECT_EQ(conta(potenza.out, kErrore), 2 * 10000);
}

// The samples of a case, a block at a time, as a worker takes them: each block's record
// replayed, and the samples after a full record evaluated as the loop does, against every
// sample evaluated directly with the dialog's sink. The same bytes in the same order on
// both streams, and the same values.
TEST(ReportSinks, AWorkersRecordReplayedSaysWhatTheDirectEvaluationSays) {
    bool pieno = false;
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.formula);
        Formula f(c.formula);
        Piano piano;
        compilaPiano(f.funzione, f.lung, piano);
        auto valuta = [&piano](double x, Segnalazioni& s) { return fxPiano(piano, x, s); };
        const Valutatore valutatore(valuta);
        const double h = intervallo(c.a, c.b, c.parti).h;
        SegnalazioniDialogo dialogo;
        SegnalazioniRegistrate registro;
        static double diretti[kSamplesPerBlock], registrati[kSamplesPerBlock];
        for (double ind = c.a; !(ind > c.b);) {
            const double prima = ind;
            const int16_t n = ascisseBlocco(ind, c.b, h, kSamplesPerBlock, registrati);
            ConsoleCapture console({.merge = true});
            double x = prima;
            for (int16_t k = 0; k < n; ++k, x = prossimaAscissa(x, h)) diretti[k] = fxPiano(piano, x, dialogo);
            const std::string direttamente = console.out();
            const int16_t valutati = valutatore.registra(registrati, n, registro);
            pieno = pieno || valutati < n;
            EXPECT_EQ(registro.ripeti(dialogo, valutati), valutati);
            for (int16_t k = valutati; k < n; ++k) registrati[k] = valutatore(registrati[k], dialogo);
            EXPECT_TRUE(console.out() == direttamente) << "the block from " << prima;
            EXPECT_EQ(std::memcmp(diretti, registrati, sizeof diretti[0] * static_cast<std::size_t>(n)), 0);
        }
    }
    // ln(x) and x^x on negative abscissas make two reports a sample: more than a record keeps.
    EXPECT_TRUE(pieno);
}

// The counts, on one thread and on many, against what the dialog's sink writes for the
// same loop: a calculation-error message for every failure, a line on standard error for
// every report, the first of them quoted.
TEST(ReportSinks, TheCommandLinesSinkCountsEachFailureAndReportOnce) {
    const std::string kErrore = "Si \x8A verificato un errore durante i calcoli";
    std::vector<Caso> casi(std::begin(kCasi), std::end(kCasi));
    casi.insert(casi.end(), std::begin(kCasiGrandi), std::end(kCasiGrandi));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.formula);
        Formula f(c.formula);
        auto valuta = [&f](double x, Segnalazioni& s) { return fx(f.funzione, f.lung, x, s); };
        const Intervallo iv = intervallo(c.a, c.b, c.parti);
        double som;
        int64_t campioni;
        ConsoleCapture console;
        SegnalazioniDialogo dialogo;
        sommaTrapezi(valuta, dialogo, iv, 1, som, campioni);
        const std::string out = console.out(), err = console.err();
        int64_t errori = 0, righe = 0;
        for (auto p = out.find(kErrore); p != std::string::npos; p = out.find(kErrore, p + 1)) ++errori;
        for (char ch : err) righe += ch == '\n';
        for (int16_t n : {int16_t{1}, kMoltiThread}) {
            SegnalazioniContate conta;
            sommaTrapezi(valuta, conta, iv, n, som, campioni);
            EXPECT_EQ(conta.calcoli, errori) << n << " threads";
            EXPECT_EQ(conta.funzioni, righe) << n << " threads";
            EXPECT_EQ(std::string(conta.prima != nullptr ? conta.prima : ""), err.substr(0, err.find('\n') + 1))
                << n << " threads";
            EXPECT_EQ(console.out() + console.err(), "") << n << " threads";
        }
    }
}

// Each loop owns its workers: two loops with workers at once, each on a thread of its
// own, give the sums and counts of the single loop.
TEST(IntegrationThreads, TwoLoopsWithWorkersAtOnceKeepTheirOwnSamples) {
    const Caso c = kCasiGrandi[0];
    Formula f(c.formula);
    auto valuta = [&f](double x, Segnalazioni& s) { return fx(f.funzione, f.lung, x, s); };
    const Intervallo iv = intervallo(c.a, c.b, c.parti);
    auto integrazione = [&valuta, iv](SegnalazioniContate& conta, int16_t thread, double& som) {
        int64_t campioni;
        sommaTrapezi(valuta, conta, iv, thread, som, campioni);
    };
    SegnalazioniContate attesa;
    double attesaSom = 0;
    integrazione(attesa, 1, attesaSom);
    ASSERT_GT(attesa.calcoli, 0);
    SegnalazioniContate conte[2];
    double somme[2] = {};
    std::thread altro([&] { integrazione(conte[1], kMoltiThread, somme[1]); });
    integrazione(conte[0], kMoltiThread, somme[0]);
    altro.join();
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(stessiBit(somme[k], attesaSom));
        EXPECT_EQ(conte[k].calcoli, attesa.calcoli);
        EXPECT_EQ(conte[k].funzioni, attesa.funzioni);
        EXPECT_STREQ(conte[k].prima, attesa.prima);
    }
}

// How many values each thread computed.
std::map<std::thread::id, int64_t> fili;
std::mutex filiGuardia;

// The function x at a cost of about 300 ns: enough for every worker that a test asks for.
double xContato(double x) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::nanoseconds(300);
    while (std::chrono::steady_clock::now() < fine) {}
    std::lock_guard<std::mutex> chiave(filiGuardia);
    ++fili[std::this_thread::get_id()];
    return x;
}

TEST(IntegrationThreads, WorkersTakeAllButTheFirstBlocksOnlyWhereTheyPay) {
    constexpr int64_t kProva = int64_t{kTrialBlocks} * kSamplesPerBlock;
    // clang-format off
    const struct {
        int16_t thread;
        double parti;
        bool fuori;          // all but the first blocks evaluated off the calling thread
        std::size_t fili;    // the threads that evaluated at most, the calling one among them
    } casi[] = {
        {1, 100000, false, 1},
        {4, kProva - 1, false, 1},  // kProva samples: the loop ends with the blocks timed
        {4, 2 * kProva, true, 5},
        {4, 100000, true, 5},
        // Two blocks and a half after the timed ones keep no more than three workers busy.
        {15, kProva + 2.5 * kSamplesPerBlock, true, 4},
    };
    // clang-format on
    for (const auto& c : casi) {
        fili.clear();
        auto valuta = [](double x) { return xContato(x); };
        double som;
        int64_t campioni;
        SegnalazioniDialogo dialogo;
        sommaTrapezi(valuta, dialogo, intervallo(0, 1, c.parti), c.thread, som, campioni);
        EXPECT_EQ(campioni, static_cast<int64_t>(c.parti) + 1);
        const int64_t qui = fili[std::this_thread::get_id()];
        EXPECT_EQ(qui, c.fuori ? kProva : campioni) << c.thread << " threads, " << c.parti;
        EXPECT_LE(fili.size(), c.fili) << c.thread << " threads, " << c.parti;
        if (c.fuori) {
            EXPECT_GT(fili.size(), 1u) << c.thread << " threads, " << c.parti;
        }
    }
}

// A sink that answers Esc at the calculation error numbered esc, as the dialog's sink does
// on a terminal, and says whether a sample was still evaluated for it afterwards.
class RispostaEsc final : public Segnalazioni {
public:
    explicit RispostaEsc(int64_t esc) : esc_(esc) {}
    void funzione(const char*) override {}
    void calcolo() override {
        if (++calcoli >= esc_) ferma();
    }
    int64_t calcoli = 0;
    int64_t dopo = 0;  // samples evaluated for this sink after the Esc

private:
    int64_t esc_;
};

// An Esc answer stops the loop at once wherever the failing sample is taken: in the single
// loop, in a worker's record replayed, and among the samples after a full record, which
// the calling thread evaluates itself. Before the failures every sample of the block from
// x = 5 makes two reports, so its record is full at sample 4096 (x = 5.5). h = 1/8192, so
// block k starts at x = k; the first four blocks are the single loop's.
TEST(IntegrationThreads, AnEscAnswerStopsTheLoopWhereverTheFailingSampleIsTaken) {
    // clang-format off
    const struct {
        int16_t thread;
        double guasto;  // the samples fail from here on
        int64_t esc;    // the failure answered with Esc
    } casi[] = {
        {1, 1, 1},
        {1, 5.75, 3},
        {4, 1, 2},     // in the single loop before the workers
        {4, 5, 1},     // the first sample of a worker's block, replayed
        {4, 5.25, 3},  // inside a record replayed
        {4, 5.75, 1},  // after the record of its block was full
        {4, 5.75, 3},
    };
    // clang-format on
    for (const auto& c : casi) {
        RispostaEsc risposta(c.esc);
        auto valuta = [&c](double x, Segnalazioni& s) {
            if (s.fermata()) ++static_cast<RispostaEsc&>(s).dopo;
            const double y = xContato(x);
            if (x >= 5 && x < 6) {
                s.funzione("pow: DOMAIN error\n");
                s.funzione("pow: DOMAIN error\n");
            }
            if (x >= c.guasto) s.calcolo();
            return y;
        };
        double som;
        int64_t campioni;
        EXPECT_FALSE(sommaTrapezi(valuta, risposta, intervallo(0, 8, 8 * kSamplesPerBlock), c.thread, som, campioni));
        EXPECT_EQ(risposta.calcoli, c.esc) << c.thread << " threads, from " << c.guasto;
        EXPECT_EQ(risposta.dopo, 0) << c.thread << " threads, from " << c.guasto;
    }
}

#ifndef _WIN32
// The workers started, and the signals of the first thread that any of them had open at its
// first instruction, before prepareWorker could block them.
std::atomic<int> nati{0};
std::atomic<int> apertiAllaNascita{0};

void allaNascita() {
    sigset_t maschera;
    pthread_sigmask(SIG_BLOCK, nullptr, &maschera);
    ++nati;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ, SIGTSTP, SIGWINCH})
        if (sigismember(&maschera, sig) != 1) ++apertiAllaNascita;
}

// A signal sent to the process while a worker starts must find no worker that takes it:
// the mask a worker is born with already holds them, and the loop's own thread has its mask
// back as it was once the workers are started.
TEST(IntegrationThreads, AWorkerIsBornWithTheFirstThreadsSignalsBlocked) {
    setWorkerStartHook(allaNascita);
    {
        auto valuta = [](double x) { return xContato(x); };
        double som;
        int64_t campioni;
        SegnalazioniDialogo dialogo;
        sommaTrapezi(valuta, dialogo, intervallo(0, 1, 100000), 4, som, campioni);
    }
    setWorkerStartHook(nullptr);
    EXPECT_GE(nati.load(), 2);
    EXPECT_EQ(apertiAllaNascita.load(), 0);
    sigset_t maschera;
    pthread_sigmask(SIG_BLOCK, nullptr, &maschera);
    EXPECT_EQ(sigismember(&maschera, SIGINT), 0);
    EXPECT_EQ(sigismember(&maschera, SIGWINCH), 0);
}
#endif

}  // namespace
