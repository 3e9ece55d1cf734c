// What the evaluator has to say while it evaluates, and who hears it.
//
// The evaluator never writes and never waits: its entry points report to a sink that
// their caller passes down, and the sink decides. Two things are said: a mathematical
// function's report on an argument outside its domain ("log: SING error\n"), and the
// calculation error of a sample, whose message and key wait end the sample. The sink that
// writes them at once is the dialog's (integration/dialog_reports.h); the two here keep
// them, for a worker's samples, or count them, for the command line.
#pragma once

#include <cstdint>
#include <vector>

class Segnalazioni {
public:
    // A mathematical function's report: one line, its "\n" included, a text that lasts as
    // long as the program (a record keeps only where it is).
    virtual void funzione(const char* testo) = 0;
    // How the mathematical functions report: counted, then said. The count is of the
    // reports made to this sink itself, not of those passed on or replayed to it, so a
    // caller can tell whether one evaluation reported at all, at the cost of a load.
    void riferisci(const char* testo) {
        ++riferite_;
        funzione(testo);
    }
    int64_t riferite() const { return riferite_; }
    // A calculation error. A sink that waits for a key after it stops the loop that
    // reports here when the answer is Esc: fermata() tells so from then on.
    virtual void calcolo() = 0;

    // True once a calculation error was answered with Esc: the loop that reports here takes
    // no more samples, and its integration is cancelled.
    bool fermata() const { return fermata_; }

protected:
    void ferma() { fermata_ = true; }

    Segnalazioni() = default;
    Segnalazioni(const Segnalazioni&) = default;
    Segnalazioni& operator=(const Segnalazioni&) = default;
    ~Segnalazioni() = default;

private:
    bool fermata_ = false;
    int64_t riferite_ = 0;
};

// A worker's: the reports of the samples of a block are kept, in order, with the sample
// that made each, for the thread that owns the console to replay where the single loop
// would have said them. Keeping them never waits: a calculation error gets its answer at
// the replay.
class SegnalazioniRegistrate final : public Segnalazioni {
public:
    // The reports a block may keep, 16 bytes each: beyond them the sample that made the first
    // one left out ends the block (troncato), and the samples from it on go back to the
    // owner. A memory short ends the block the same way.
    static constexpr std::size_t kReportsPerBlock = 8192;

    // A new block: what the last one kept is dropped.
    void inizia();
    // The reports that follow are the sample's, the campione-th of its block.
    void campione(int16_t k) { corrente_ = k; }
    void funzione(const char* testo) override;
    void calcolo() override;

    // Whether some report of sample corrente could not be kept; its own reports are then
    // dropped, and it and the samples after it are left to the owner.
    bool troncato() const { return troncato_; }
    // Says again, to verso, the reports of the samples before fino, in the order they
    // were made. The sample at which a calculation error was answered with Esc, or fino.
    int16_t ripeti(Segnalazioni& verso, int16_t fino) const;

private:
    struct Evento {
        int16_t campione;
        const char* testo;  // a function's report; nullptr for a calculation error
    };
    std::vector<Evento> eventi_;
    int16_t corrente_ = 0;
    bool troncato_ = false;
    void tieni(const char* testo);
};

// What is said, counted by kind, the first function's report kept, and passed on to the
// sink verso when one is given (and verso's Esc taken as its own); with none, nothing is
// written and no key awaited, as the command line has it.
class SegnalazioniContate final : public Segnalazioni {
public:
    SegnalazioniContate() = default;
    explicit SegnalazioniContate(Segnalazioni& verso) : verso_(&verso) {}

    void funzione(const char* testo) override;
    void calcolo() override;

    int64_t funzioni = 0;         // reports of the mathematical functions
    int64_t calcoli = 0;          // calculation errors: the failing samples
    const char* prima = nullptr;  // the first function's report, its "\n" included

private:
    Segnalazioni* verso_ = nullptr;
};
