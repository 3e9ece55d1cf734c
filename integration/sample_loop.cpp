// The abscissas are the single loop's, bit for bit: the rounding of each sum decides
// which samples are taken. The calling thread walks them a block at a time, in runs of
// equal steps (ascisseBlocco), and gives each block's first abscissa to a worker, which
// takes the same abscissas from it and evaluates them. The calling thread then hands the
// values to the method in the order of the abscissas, so every sum is the same, bit for
// bit, and its own work for a sample is little more than the method's sum.
//
// A worker runs muted: a sample that would have written or waited for a key is only
// marked, and the calling thread evaluates it again with the real console when it
// reaches it, so its messages and key waits come out exactly where the single loop shows
// them. Evaluation is deterministic: the second value is the first one.
#include "integration/sample_loop.h"

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/threads.h"

namespace {

int16_t threadRichiesti = 1;

// The blocks of one parallel loop, in slots reused in turn: block k lives in slot
// k % slots. The calling thread gives a slot the first abscissa of a block and how many
// there are; the worker that takes it writes the block's values there, and the calling
// thread takes them and gives the slot the next block.
std::unique_ptr<double[]> blocchi;
std::unique_ptr<int16_t[]> richieste;  // the samples that asked for the console on their worker
std::unique_ptr<double[]> prime;       // each slot's first abscissa
std::unique_ptr<double[]> seguenti;    // the abscissa after its last, for the progress
std::unique_ptr<int16_t[]> conti;      // samples in each slot's block
std::unique_ptr<int16_t[]> chieste;    // how many of them asked for the console
std::unique_ptr<char[]> fatto;         // the slot's values are ready
double fineCiclo = 0, passoCiclo = 0;  // b and h of the loop
int64_t slotAperti = 0;

// Under `guardia`: blocks published by the calling thread and taken by the workers, the
// block the calling thread waits for, and the end of the loop.
std::mutex guardia;
std::condition_variable lavoro, pronto;
int64_t pubblicati = 0, presi = 0, atteso = -1;
int16_t inattivi = 0;
bool finito = false;

double* blocco(int64_t slot) { return &blocchi[slot * kCampioniPerBlocco]; }

// Takes the next block published and evaluates it; false when none is left.
bool prendiBlocco(Valutatore valuta, std::unique_lock<std::mutex>& chiave) {
    if (presi == pubblicati) return false;
    const int64_t slot = presi++ % slotAperti;
    chiave.unlock();
    double ind = prime[slot];
    ascisseBlocco(ind, fineCiclo, passoCiclo, conti[slot], blocco(slot));
    chieste[slot] = valuta.valutaMuto(blocco(slot), conti[slot], &richieste[slot * kCampioniPerBlocco]);
    chiave.lock();
    fatto[slot] = 1;
    if (atteso == slot) pronto.notify_one();
    return true;
}

void lavoratore(Valutatore valuta) {
    prepareWorker();
    std::unique_lock<std::mutex> chiave(guardia);
    while (!finito) {
        if (prendiBlocco(valuta, chiave)) continue;
        ++inattivi;
        lavoro.wait(chiave);
        --inattivi;
    }
}

void pubblica(int64_t slot) {
    std::lock_guard<std::mutex> chiave(guardia);
    fatto[slot] = 0;
    ++pubblicati;
    if (inattivi > 0) lavoro.notify_one();
}

void aspetta(int64_t slot) {
    std::unique_lock<std::mutex> chiave(guardia);
    atteso = slot;
    pronto.wait(chiave, [slot] { return fatto[slot] != 0; });
    atteso = -1;
}

// The samples of the slot that asked for the console on their worker, evaluated again
// here with the real console, in order: their messages and key waits come where the
// single loop has them. Their places still hold their abscissas.
void ridici(Valutatore valuta, int64_t slot) {
    double* const valori = blocco(slot);
    const int16_t* const quali = &richieste[slot * kCampioniPerBlocco];
    for (int16_t k = 0; k < chieste[slot]; ++k) valori[quali[k]] = valuta(valori[quali[k]]);
}

// Gives the slot the block of abscissas from ind on, and moves ind past it; false when
// ind had already passed b.
bool riempi(int64_t slot, double& ind) {
    prime[slot] = ind;
    conti[slot] = ascisseBlocco(ind, fineCiclo, passoCiclo, kCampioniPerBlocco, nullptr);
    seguenti[slot] = ind;
    return conti[slot] > 0;
}

void apri(int16_t lavoratori, double b, double h) {
    fineCiclo = b;
    passoCiclo = h;
    slotAperti = static_cast<int64_t>(lavoratori) * kBlocchiPerThread;
    const int64_t campioni = slotAperti * kCampioniPerBlocco;
    blocchi = std::make_unique_for_overwrite<double[]>(campioni);
    richieste = std::make_unique_for_overwrite<int16_t[]>(campioni);
    prime = std::make_unique_for_overwrite<double[]>(slotAperti);
    seguenti = std::make_unique_for_overwrite<double[]>(slotAperti);
    conti = std::make_unique_for_overwrite<int16_t[]>(slotAperti);
    chieste = std::make_unique_for_overwrite<int16_t[]>(slotAperti);
    fatto = std::make_unique_for_overwrite<char[]>(slotAperti);
    pubblicati = presi = 0;
    atteso = -1;
    inattivi = 0;
    finito = false;
}

// The memory of the blocks goes back once the loop has ended.
void chiudi(std::vector<std::thread>& squadra) {
    {
        std::lock_guard<std::mutex> chiave(guardia);
        finito = true;
    }
    lavoro.notify_all();
    for (std::thread& t : squadra) t.join();
    blocchi.reset();
    richieste.reset();
    prime.reset();
    seguenti.reset();
    conti.reset();
    chieste.reset();
    fatto.reset();
}

// The single loop from ind on, for at most `fino` samples in all; false when cancelled.
bool campionaInSerie(Valutatore valuta, double& ind, double a, double b, double h, Raccoglitore raccogli,
                     int64_t& campioni, int64_t fino, uint32_t& conta, int64_t& prossimo) {
    while (campioni < fino && !(ind > b)) {
        raccogli(campioni == 0, valuta(ind));
        ++campioni;
        ind = prossimaAscissa(ind, h);
        if (!avanzamento(ind, a, b, conta, prossimo)) return false;
    }
    return true;
}

// The rest of the loop from ind on, its values from the workers.
bool campionaInParallelo(Valutatore valuta, int16_t n, double ind, double a, double b, double h,
                         Raccoglitore raccogli, int64_t& campioni, int64_t& prossimo) {
    apri(n, b, h);
    std::vector<std::thread> squadra;
    squadra.reserve(static_cast<std::size_t>(n));
    // Fewer threads than asked for, if the system will start no more; none, the single loop.
    try {
        for (int16_t k = 0; k < n; ++k) squadra.emplace_back(lavoratore, valuta);
    } catch (const std::system_error&) {
        if (squadra.empty()) {
            chiudi(squadra);
            uint32_t conta = 0;
            return campionaInSerie(valuta, ind, a, b, h, raccogli, campioni, INT64_MAX, conta, prossimo);
        }
    }
    int64_t riempiti = 0;
    bool continua = true;
    while (riempiti < slotAperti && riempi(riempiti, ind)) pubblica(riempiti++);
    for (int64_t consegnati = 0; continua && consegnati < riempiti; ++consegnati) {
        const int64_t slot = consegnati % slotAperti;
        aspetta(slot);
        campioni += conti[slot];
        const double seguente = seguenti[slot];
        ridici(valuta, slot);
        raccogli.consegna(blocco(slot), conti[slot]);
        if (riempi(slot, ind)) {
            pubblica(slot);
            ++riempiti;
        }
        continua = avanzamentoOra(seguente, a, b, prossimo);
    }
    chiudi(squadra);
    return continua;
}

}  // namespace

int16_t lavoratori(double ind, double b, double h, int64_t costo) {
    const long double blocchi = ((static_cast<long double>(b) - ind) / h + 1) / kCampioniPerBlocco + 1;
    const long double utili = static_cast<long double>(costo) / kCostoPerLavoratore;
    long double n = threadRichiesti;
    if (blocchi < n) n = blocchi;
    if (utili < n) n = utili;
    return static_cast<int16_t>(n);
}

void impostaThread(int16_t n) { threadRichiesti = n < 1 ? 1 : n; }

int16_t threadImpostati() { return threadRichiesti; }

// The first few blocks are taken by the single loop, the last of them timed: it decides
// how many workers take the rest, if any.
bool campiona(Valutatore valuta, double a, double b, double h, Raccoglitore raccogli, int64_t& campioni) {
    double ind = a;
    campioni = 0;
    uint32_t conta;
    int64_t prossimo;
    avviaAvanzamento(conta, prossimo);
    if (threadRichiesti == 1)
        return campionaInSerie(valuta, ind, a, b, h, raccogli, campioni, INT64_MAX, conta, prossimo);
    // The last block of a few is timed: the first calls of a loop, and a processor that
    // was idle, make the first samples cost two or three times as much as the others.
    const int64_t prova = int64_t{kBlocchiDiProva - 1} * kCampioniPerBlocco;
    if (!campionaInSerie(valuta, ind, a, b, h, raccogli, campioni, prova, conta, prossimo)) return false;
    const int64_t inizio = adesso();
    if (!campionaInSerie(valuta, ind, a, b, h, raccogli, campioni, prova + kCampioniPerBlocco, conta, prossimo))
        return false;
    if (ind > b) return true;
    const int16_t n = lavoratori(ind, b, h, (adesso() - inizio) / kCampioniPerBlocco);
    if (n < 2) return campionaInSerie(valuta, ind, a, b, h, raccogli, campioni, INT64_MAX, conta, prossimo);
    return campionaInParallelo(valuta, n, ind, a, b, h, raccogli, campioni, prossimo);
}
