// The abscissas are the single loop's, bit for bit: the rounding of each sum decides
// which samples are taken. The calling thread walks them a block at a time, in runs of
// equal steps (ascisseBlocco), and gives each block's first abscissa to a worker, which
// takes the same abscissas from it and evaluates them. The calling thread then hands the
// values to the method in the order of the abscissas, so every sum is the same, bit for
// bit, and its own work for a sample is little more than the method's sum.
//
// A worker reports to a recording sink of its block; the calling thread replays the
// block's reports to the loop's own sink before it hands the values on, so every message
// and key wait comes out where the single loop has it, and each sample is evaluated once.
#include "integration/sample_loop.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/threads.h"

namespace {

std::atomic<int16_t> threadRichiesti{1};

// One block of abscissas in flight. The calling thread gives it the first abscissa and how
// many there are; the worker that takes it writes the values in place of the abscissas,
// and the calling thread takes them and gives the block the next abscissas.
struct Blocco {
    std::unique_ptr<double[]> valori;  // kSamplesPerBlock abscissas, then their values
    SegnalazioniRegistrate registro;   // what the worker's samples reported
    double prima = 0;                  // the first abscissa
    double seguente = 0;               // the abscissa after the last, for the progress
    int16_t conta = 0;                 // samples in the block
    int16_t valutati = 0;              // how many the worker evaluated: conta, or fewer
    bool pronto = false;               // the worker is done with it
};

// The workers of one loop and their blocks, kBlocchiPerThread each, block k in slot
// k % slots. The constructor starts as many workers as the system gives threads and
// memory for, up to n (none, if it gives none); the destructor stops and joins them.
class Squadra {
public:
    Squadra(Valutatore valuta, int16_t n, double b, double h);
    ~Squadra();
    Squadra(const Squadra&) = delete;
    Squadra& operator=(const Squadra&) = delete;

    std::size_t lavoratori() const { return fili_.size(); }
    // The loop from ind on, to its end: the values handed to raccogli, the reports said to
    // s, campioni counted. False when the user has cancelled it.
    bool campiona(double& ind, double a, Raccoglitore raccogli, Segnalazioni& s, int64_t& campioni,
                  Avanzamento& avanzamento);

private:
    void lavora();
    bool prendi(std::unique_lock<std::mutex>& chiave);
    bool riempi(std::size_t slot, double& ind);
    void pubblica(std::size_t slot);
    void aspetta(std::size_t slot);
    void consegna(Blocco& blocco, Raccoglitore raccogli, Segnalazioni& s) const;

    const Valutatore valuta_;
    const double fine_, passo_;
    std::vector<Blocco> blocchi_;
    std::vector<std::thread> fili_;
    // Under guardia_: blocks published by the calling thread and taken by the workers, the
    // slot the calling thread waits for, and the end of the loop.
    std::mutex guardia_;
    std::condition_variable lavoro_, pronto_;
    int64_t pubblicati_ = 0, presi_ = 0, atteso_ = -1;
    int16_t inattivi_ = 0;
    bool finito_ = false;
};

// Memory short or threads refused, the loop makes do with fewer workers: the blocks for
// as many as memory allows, then as many threads as the system starts.
Squadra::Squadra(Valutatore valuta, int16_t n, double b, double h) : valuta_(valuta), fine_(b), passo_(h) {
    const auto slots = static_cast<std::size_t>(n) * kBlocchiPerThread;
    try {
        blocchi_.reserve(slots);
        fili_.reserve(static_cast<std::size_t>(n));
        while (blocchi_.size() < slots) {
            Blocco blocco;
            blocco.valori = std::make_unique_for_overwrite<double[]>(kSamplesPerBlock);
            blocchi_.push_back(std::move(blocco));
        }
    } catch (const std::bad_alloc&) {}
    // No more workers than the room reserved for their threads (the reserve may have
    // failed) and than the blocks allocated.
    const std::size_t possibili = std::min(fili_.capacity(), blocchi_.size() / kBlocchiPerThread);
    try {
        const WorkersBorn nati;  // no signal for the first thread lands on a worker
        while (fili_.size() < possibili) fili_.emplace_back(&Squadra::lavora, this);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {}
    // The workers touch no block before one is published.
    std::lock_guard<std::mutex> chiave(guardia_);
    blocchi_.erase(blocchi_.begin() + static_cast<std::ptrdiff_t>(fili_.size() * kBlocchiPerThread), blocchi_.end());
}

Squadra::~Squadra() {
    {
        std::lock_guard<std::mutex> chiave(guardia_);
        finito_ = true;
    }
    lavoro_.notify_all();
    for (std::thread& t : fili_) t.join();
}

void Squadra::lavora() {
    prepareWorker();
    std::unique_lock<std::mutex> chiave(guardia_);
    while (!finito_) {
        if (prendi(chiave)) continue;
        ++inattivi_;
        lavoro_.wait(chiave);
        --inattivi_;
    }
}

// Takes the next block published and evaluates it; false when none is left.
bool Squadra::prendi(std::unique_lock<std::mutex>& chiave) {
    if (presi_ == pubblicati_) return false;
    const int64_t slot = presi_++ % static_cast<int64_t>(blocchi_.size());
    Blocco& blocco = blocchi_[static_cast<std::size_t>(slot)];
    chiave.unlock();
    double ind = blocco.prima;
    ascisseBlocco(ind, fine_, passo_, blocco.conta, blocco.valori.get());
    blocco.valutati = valuta_.registra(blocco.valori.get(), blocco.conta, blocco.registro);
    chiave.lock();
    blocco.pronto = true;
    if (atteso_ == slot) pronto_.notify_one();
    return true;
}

// Gives the slot the block of abscissas from ind on, and moves ind past it; false when
// ind had already passed b.
bool Squadra::riempi(std::size_t slot, double& ind) {
    Blocco& blocco = blocchi_[slot];
    blocco.prima = ind;
    blocco.conta = ascisseBlocco(ind, fine_, passo_, kSamplesPerBlock, nullptr);
    blocco.seguente = ind;
    return blocco.conta > 0;
}

void Squadra::pubblica(std::size_t slot) {
    std::lock_guard<std::mutex> chiave(guardia_);
    blocchi_[slot].pronto = false;
    ++pubblicati_;
    if (inattivi_ > 0) lavoro_.notify_one();
}

void Squadra::aspetta(std::size_t slot) {
    std::unique_lock<std::mutex> chiave(guardia_);
    atteso_ = static_cast<int64_t>(slot);
    pronto_.wait(chiave, [this, slot] { return blocchi_[slot].pronto; });
    atteso_ = -1;
}

// The block's reports said to s in the order of its samples, the samples its worker left
// (their places still hold their abscissas) evaluated here, then the values handed on;
// nothing more once a key wait of s was answered with Esc.
void Squadra::consegna(Blocco& blocco, Raccoglitore raccogli, Segnalazioni& s) const {
    blocco.registro.ripeti(s, blocco.valutati);
    if (s.fermata()) return;
    double* const valori = blocco.valori.get();
    for (int16_t k = blocco.valutati; k < blocco.conta; ++k) {
        valori[k] = valuta_(valori[k], s);
        if (s.fermata()) return;
    }
    raccogli.consegna(valori, blocco.conta);
}

bool Squadra::campiona(double& ind, double a, Raccoglitore raccogli, Segnalazioni& s, int64_t& campioni,
                       Avanzamento& avanzamento) {
    const std::size_t slots = blocchi_.size();
    std::size_t riempiti = 0;
    bool continua = true;
    while (riempiti < slots && riempi(riempiti, ind)) pubblica(riempiti++);
    for (std::size_t consegnati = 0; continua && consegnati < riempiti; ++consegnati) {
        const std::size_t slot = consegnati % slots;
        aspetta(slot);
        Blocco& blocco = blocchi_[slot];
        campioni += blocco.conta;
        const double seguente = blocco.seguente;
        consegna(blocco, raccogli, s);
        if (s.fermata()) return false;
        if (riempi(slot, ind)) {
            pubblica(slot);
            ++riempiti;
        }
        continua = avanzamentoOra(seguente, a, fine_, avanzamento);
    }
    return continua;
}

// One sampling loop on the calling thread: where it stands, and what it has counted.
class Ciclo {
public:
    Ciclo(Valutatore valuta, Segnalazioni& s, double a, double b, double h, Raccoglitore raccogli)
        : valuta_(valuta), s_(s), a_(a), b_(b), h_(h), raccogli_(raccogli), ind_(a) {
        avviaAvanzamento(avanzamento_);
    }

    // The single loop from where it stands, for at most `fino` samples in all; false when
    // cancelled.
    bool inSerie(int64_t fino) {
        while (campioni_ < fino && !(ind_ > b_)) {
            raccogli_(campioni_ == 0, valuta_(ind_, s_));
            ++campioni_;
            ind_ = prossimaAscissa(ind_, h_);
            if (s_.fermata() || !avanzamento(ind_, a_, b_, avanzamento_)) return false;
        }
        return true;
    }

    // The rest of the loop on n workers, or on as many as the system gives; none, alone.
    bool inParallelo(int16_t n) {
        Squadra squadra(valuta_, n, b_, h_);
        if (squadra.lavoratori() == 0) return inSerie(INT64_MAX);
        return squadra.campiona(ind_, a_, raccogli_, s_, campioni_, avanzamento_);
    }

    bool finito() const { return ind_ > b_; }
    double ind() const { return ind_; }
    int64_t campioni() const { return campioni_; }

private:
    const Valutatore valuta_;
    Segnalazioni& s_;
    const double a_, b_, h_;
    const Raccoglitore raccogli_;
    double ind_;
    int64_t campioni_ = 0;
    Avanzamento avanzamento_;
};

}  // namespace

int16_t lavoratori(double ind, double b, double h, int64_t costo) {
    const long double blocchi = ((static_cast<long double>(b) - ind) / h + 1) / kSamplesPerBlock + 1;
    const long double utili = static_cast<long double>(costo) / kCostoPerLavoratore;
    long double n = threadRichiesti.load();
    if (blocchi < n) n = blocchi;
    if (utili < n) n = utili;
    return static_cast<int16_t>(n);
}

void impostaThread(int16_t n) { threadRichiesti = n < 1 ? int16_t{1} : n; }

int16_t threadImpostati() { return threadRichiesti.load(); }

// The first few blocks are taken by the single loop, the last of them timed: it decides
// how many workers take the rest, if any.
bool campiona(Valutatore valuta, Segnalazioni& s, double a, double b, double h, Raccoglitore raccogli,
              int64_t& campioni) {
    Ciclo ciclo(valuta, s, a, b, h, raccogli);
    bool riuscito = true;
    if (threadRichiesti.load() == 1) {
        riuscito = ciclo.inSerie(INT64_MAX);
    } else {
        // The last block of a few is timed: the first calls of a loop, and a processor that
        // was idle, make the first samples cost two or three times as much as the others.
        const int64_t prova = int64_t{kBlocchiDiProva - 1} * kSamplesPerBlock;
        riuscito = ciclo.inSerie(prova);
        const int64_t inizio = adesso();
        if (riuscito) riuscito = ciclo.inSerie(prova + kSamplesPerBlock);
        if (riuscito && !ciclo.finito()) {
            const int16_t n = lavoratori(ciclo.ind(), b, h, (adesso() - inizio) / kSamplesPerBlock);
            riuscito = n < 2 ? ciclo.inSerie(INT64_MAX) : ciclo.inParallelo(n);
        }
    }
    campioni = ciclo.campioni();
    return riuscito;
}
