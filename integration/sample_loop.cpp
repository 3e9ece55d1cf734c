// The abscissas are accumulated on the calling thread, in order, exactly as the single
// loop accumulates them: the rounding of each sum decides which samples are taken. Only
// the values are computed elsewhere, a block at a time; the calling thread then hands
// them to the method in the order of the abscissas, so every sum is the same, bit for bit.
//
// A worker runs muted: a sample that would have written or waited for a key is only
// marked, and the calling thread evaluates it again with the real console when it
// reaches it, so its messages and key waits come out exactly where the single loop shows
// them. Evaluation is deterministic: the second value is the first one.
#include "integration/sample_loop.h"

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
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
// k % slots. The calling thread fills a slot only after it has taken the values of the
// block that was there before.
std::unique_ptr<double[]> ascisse, valori;
std::unique_ptr<char[]> parlato;   // the sample asked for the console on its worker
std::unique_ptr<int16_t[]> conti;  // samples in each slot's block
std::unique_ptr<char[]> fatto;     // the slot's values are ready
int64_t slotAperti = 0;

// Under `guardia`: blocks published by the calling thread and taken by the workers, the
// block the calling thread waits for, and the end of the loop.
std::mutex guardia;
std::condition_variable lavoro, pronto;
int64_t pubblicati = 0, presi = 0, atteso = -1;
int16_t inattivi = 0;
bool finito = false;

// A few hundred samples at a time through the worker's own stack: the abscissas come from
// the calling thread's cache and the values go back to it in runs, not a line at a time
// between two evaluations, which cost the workers a tenth more time on the formula x.
void valutaBlocco(Valutatore valuta, int64_t slot) {
    constexpr int16_t kPasso = 256;
    double x[kPasso], y[kPasso];
    char p[kPasso];
    const int64_t inizio = slot * kCampioniPerBlocco, fine = inizio + conti[slot];
    for (int64_t da = inizio; da < fine; da += kPasso) {
        const int64_t n = fine - da < kPasso ? fine - da : kPasso;
        std::memcpy(x, &ascisse[da], static_cast<std::size_t>(n) * sizeof(double));
        for (int64_t i = 0; i < n; ++i) {
            y[i] = valuta(x[i]);
            p[i] = takeMutedRequest();
        }
        std::memcpy(&valori[da], y, static_cast<std::size_t>(n) * sizeof(double));
        std::memcpy(&parlato[da], p, static_cast<std::size_t>(n));
    }
}

// Takes the next block published and evaluates it; false when none is left.
bool prendiBlocco(Valutatore valuta, std::unique_lock<std::mutex>& chiave) {
    if (presi == pubblicati) return false;
    const int64_t slot = presi++ % slotAperti;
    chiave.unlock();
    valutaBlocco(valuta, slot);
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

// Puts ind at position i of the abscissas and moves it on by h, as the single loop does.
void accoda(int64_t i, double& ind, double h) {
    ascisse[i] = ind;
    ind = static_cast<double>(static_cast<long double>(ind) + h);
}

// Fills the slot with the abscissas from ind on, at most a block of them, and moves ind
// past them; false when ind had already passed b.
bool riempi(int64_t slot, double& ind, double b, double h) {
    const int64_t inizio = slot * kCampioniPerBlocco;
    int16_t n = 0;
    while (n < kCampioniPerBlocco && !(ind > b)) accoda(inizio + n++, ind, h);
    conti[slot] = n;
    return n > 0;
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

// Hands the slot's samples to the method and fills the slot again with the next block of
// abscissas, as riempi does. Both run in one loop: the sums and the abscissas are two
// chains of roundings that do not wait for each other. A sample's abscissa is read before
// its place takes a new one.
bool consegnaERiempi(Valutatore valuta, int64_t slot, Raccoglitore raccogli, double& ind, double b, double h) {
    const int64_t inizio = slot * kCampioniPerBlocco;
    int16_t nuovi = 0;
    for (int64_t i = inizio; i < inizio + conti[slot]; ++i) {
        const double x = ascisse[i];
        raccogli(x, parlato[i] != 0 ? valuta(x) : valori[i]);
        if (!(ind > b)) accoda(inizio + nuovi++, ind, h);
    }
    while (nuovi < kCampioniPerBlocco && !(ind > b)) accoda(inizio + nuovi++, ind, h);
    conti[slot] = nuovi;
    return nuovi > 0;
}

void apri(int16_t lavoratori) {
    slotAperti = static_cast<int64_t>(lavoratori) * kBlocchiPerThread;
    const int64_t campioni = slotAperti * kCampioniPerBlocco;
    ascisse = std::make_unique_for_overwrite<double[]>(campioni);
    valori = std::make_unique_for_overwrite<double[]>(campioni);
    parlato = std::make_unique_for_overwrite<char[]>(campioni);
    conti = std::make_unique_for_overwrite<int16_t[]>(slotAperti);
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
    ascisse.reset();
    valori.reset();
    parlato.reset();
    conti.reset();
    fatto.reset();
}

// The single loop from ind on, for at most `fino` samples in all; false when cancelled.
bool campionaInSerie(Valutatore valuta, double& ind, double a, double b, double h, Raccoglitore raccogli,
                     int64_t& campioni, int64_t fino, uint32_t& conta, int64_t& prossimo) {
    while (campioni < fino && !(ind > b)) {
        raccogli(ind, valuta(ind));
        ++campioni;
        ind = static_cast<double>(static_cast<long double>(ind) + h);
        if (!avanzamento(ind, a, b, conta, prossimo)) return false;
    }
    return true;
}

// The rest of the loop from ind on, its values from the workers.
bool campionaInParallelo(Valutatore valuta, int16_t n, double ind, double a, double b, double h,
                         Raccoglitore raccogli, int64_t& campioni, int64_t& prossimo) {
    apri(n);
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
    while (riempiti < slotAperti && riempi(riempiti, ind, b, h)) pubblica(riempiti++);
    for (int64_t consegnati = 0; continua && consegnati < riempiti; ++consegnati) {
        const int64_t slot = consegnati % slotAperti;
        aspetta(slot);
        campioni += conti[slot];
        const double ultima = ascisse[slot * kCampioniPerBlocco + conti[slot] - 1];
        if (consegnaERiempi(valuta, slot, raccogli, ind, b, h)) {
            pubblica(slot);
            ++riempiti;
        }
        continua = avanzamentoOra(ultima, a, b, prossimo);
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
