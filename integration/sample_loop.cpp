// The nodes are the single loop's, bit for bit: for the accumulated ones the rounding of
// each sum decides which samples are taken. The calling thread walks them a block at a
// time (Nodi::blocco, in runs of equal steps for the accumulated ones) and gives each
// block's first node to a worker, which takes the same nodes from it and evaluates them.
// The calling thread then hands the values to the method in the order of the nodes, so
// every sum is the same, bit for bit, and its own work for a sample is little more than
// the method's sum.
//
// A worker reports to a recording sink of its block; the calling thread replays the
// block's reports to the loop's own sink before it hands the values on, so every message
// and key wait comes out where the single loop has it, and each sample is evaluated once.
#include "integration/sample_loop.h"

#include <algorithm>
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

// One block of nodes in flight. The calling thread gives it the first node and how many
// there are; the worker that takes it writes their abscissas, then the values in their
// place, and the calling thread takes them and gives the block the next nodes.
struct Blocco {
    std::unique_ptr<double[]> valori;  // kSamplesPerBlock abscissas, then their values
    SegnalazioniRegistrate registro;   // what the worker's samples reported
    Posizione prima{};                 // the first node
    double seguente = 0;               // the node after the last, for the progress
    int16_t conta = 0;                 // samples in the block
    int16_t valutati = 0;              // how many the worker evaluated: conta, or fewer
    bool pronto = false;               // the worker is done with it
};

// The workers of one loop and their blocks, kBlocksPerThread each, block k in slot
// k % slots. The constructor starts as many workers as the system gives threads and
// memory for, up to n (none, if it gives none); the destructor stops and joins them.
class Squadra {
public:
    Squadra(Valutatore valuta, int16_t n, const Nodi& nodi);
    ~Squadra();
    Squadra(const Squadra&) = delete;
    Squadra& operator=(const Squadra&) = delete;

    std::size_t lavoratori() const { return fili_.size(); }
    // The loop from p on, to its end: the values handed to raccogli, the reports said to
    // s, p.k counting the samples. False when the user has cancelled it.
    bool campiona(Posizione& p, Raccoglitore raccogli, Segnalazioni& s, Avanzamento& avanzamento);

private:
    void lavora();
    bool prendi(std::unique_lock<std::mutex>& chiave);
    bool riempi(std::size_t slot, Posizione& p);
    void pubblica(std::size_t slot);
    void aspetta(std::size_t slot);
    void consegna(Blocco& blocco, Raccoglitore raccogli, Segnalazioni& s) const;

    const Valutatore valuta_;
    const Nodi& nodi_;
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
Squadra::Squadra(Valutatore valuta, int16_t n, const Nodi& nodi) : valuta_(valuta), nodi_(nodi) {
    const auto slots = static_cast<std::size_t>(n) * kBlocksPerThread;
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
    const std::size_t possibili = std::min(fili_.capacity(), blocchi_.size() / kBlocksPerThread);
    try {
        const WorkersBorn nati;  // no signal for the first thread lands on a worker
        while (fili_.size() < possibili) fili_.emplace_back(&Squadra::lavora, this);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {}
    // The workers touch no block before one is published.
    std::lock_guard<std::mutex> chiave(guardia_);
    blocchi_.erase(blocchi_.begin() + static_cast<std::ptrdiff_t>(fili_.size() * kBlocksPerThread), blocchi_.end());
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
    Posizione p = blocco.prima;
    nodi_.blocco(p, blocco.conta, blocco.valori.get());
    blocco.valutati = valuta_.registra(blocco.valori.get(), blocco.conta, blocco.registro);
    chiave.lock();
    blocco.pronto = true;
    if (atteso_ == slot) pronto_.notify_one();
    return true;
}

// Gives the slot the block of nodes from p on, and moves p past it; false when p had
// already passed the last node.
bool Squadra::riempi(std::size_t slot, Posizione& p) {
    Blocco& blocco = blocchi_[slot];
    blocco.prima = p;
    blocco.conta = nodi_.blocco(p, kSamplesPerBlock, nullptr);
    blocco.seguente = p.ind;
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

bool Squadra::campiona(Posizione& p, Raccoglitore raccogli, Segnalazioni& s, Avanzamento& avanzamento) {
    const std::size_t slots = blocchi_.size();
    const Intervallo& iv = nodi_.intervallo();
    // p runs ahead with the blocks handed out; the samples are counted as they come back.
    Posizione avanti = p;
    std::size_t riempiti = 0;
    bool continua = true;
    while (riempiti < slots && riempi(riempiti, avanti)) pubblica(riempiti++);
    for (std::size_t consegnati = 0; continua && consegnati < riempiti; ++consegnati) {
        const std::size_t slot = consegnati % slots;
        aspetta(slot);
        Blocco& blocco = blocchi_[slot];
        p.k += blocco.conta;
        const double seguente = blocco.seguente;
        consegna(blocco, raccogli, s);
        if (s.fermata()) return false;
        if (riempi(slot, avanti)) {
            pubblica(slot);
            ++riempiti;
        }
        continua = avanzamento.ora(seguente, iv.a, iv.b);
    }
    p.ind = avanti.ind;
    return continua;
}

// The workers for the rest of a loop of `restanti` samples, when a sample costs `costo`
// ns: no more than the threads set, than the blocks left, nor than one for every
// kCostoPerLavoratore ns. Below 2 the loop goes on alone.
int16_t lavoratori(long double restanti, int64_t costo, int16_t thread) {
    const long double blocchi = restanti / kSamplesPerBlock + 1;
    const long double utili = static_cast<long double>(costo) / kCostoPerLavoratore;
    long double n = thread;
    if (blocchi < n) n = blocchi;
    if (utili < n) n = utili;
    return static_cast<int16_t>(n);
}

// One sampling loop on the calling thread: where it stands among the nodes.
class Ciclo {
public:
    Ciclo(const Campionamento& c, const Nodi& nodi, Raccoglitore raccogli)
        : valuta_(c.valuta),
          s_(c.segnalazioni),
          nodi_(nodi),
          raccogli_(raccogli),
          p_(nodi.inizio()),
          avanzamento_(c.impostazioni.parti) {}

    // The single loop from where it stands, for at most `fino` samples in all; false when
    // cancelled.
    bool inSerie(int64_t fino) {
        switch (nodi_.tipo()) {
        case TipoNodi::accumulati: return inSerieDi<TipoNodi::accumulati>(fino);
        case TipoNodi::esatti: return inSerieDi<TipoNodi::esatti>(fino);
        case TipoNodi::puntiMedi: return inSerieDi<TipoNodi::puntiMedi>(fino);
        }
        return false;
    }

    // The rest of the loop on n workers, or on as many as the system gives; none, alone.
    bool inParallelo(int16_t n) {
        Squadra squadra(valuta_, n, nodi_);
        if (squadra.lavoratori() == 0) return inSerie(INT64_MAX);
        return squadra.campiona(p_, raccogli_, s_, avanzamento_);
    }

    bool finito() const { return nodi_.finiti(p_); }
    const Posizione& posizione() const { return p_; }

private:
    template <TipoNodi kTipo>
    bool inSerieDi(int64_t fino) {
        const Intervallo& iv = nodi_.intervallo();
        while (p_.k < fino && !nodi_.finiti<kTipo>(p_)) {
            raccogli_(p_.k == 0, valuta_(p_.ind, s_));
            nodi_.avanza<kTipo>(p_);
            if (s_.fermata() || (avanzamento_.campione() && !avanzamento_.ora(p_.ind, iv.a, iv.b))) return false;
        }
        return true;
    }

    const Valutatore valuta_;
    Segnalazioni& s_;
    const Nodi nodi_;  // a copy of its own: the loop reads its step and its end at every sample
    const Raccoglitore raccogli_;
    Posizione p_;
    Avanzamento avanzamento_;
};

}  // namespace

// The first few blocks are taken by the single loop, the last of them timed: it decides
// how many workers take the rest, if any.
bool campiona(const Campionamento& c, const Nodi& nodi, Raccoglitore raccogli, int64_t& campioni) {
    Ciclo ciclo(c, nodi, raccogli);
    bool riuscito = true;
    if (c.impostazioni.thread <= 1) {
        riuscito = ciclo.inSerie(INT64_MAX);
    } else {
        // The last block of a few is timed: the first calls of a loop, and a processor that
        // was idle, make the first samples cost two or three times as much as the others.
        const int64_t prova = int64_t{kTrialBlocks - 1} * kSamplesPerBlock;
        riuscito = ciclo.inSerie(prova);
        const int64_t inizio = adesso();
        if (riuscito) riuscito = ciclo.inSerie(prova + kSamplesPerBlock);
        if (riuscito && !ciclo.finito()) {
            const int64_t costo = (adesso() - inizio) / kSamplesPerBlock;
            const int16_t n = lavoratori(nodi.restanti(ciclo.posizione()), costo, c.impostazioni.thread);
            riuscito = n < 2 ? ciclo.inSerie(INT64_MAX) : ciclo.inParallelo(n);
        }
    }
    campioni = ciclo.posizione().k;
    return riuscito;
}
