/*
 * Keeps a block's reports in call order for later replay to another sink, or counts them while
 * passing them on.
 */
#include "evaluator/reports.h"

#include <new>

void SegnalazioniRegistrate::inizia() {
    eventi_.clear();
    corrente_ = 0;
    troncato_ = false;
}

// A full list and a failed allocation end alike: push_back leaves earlier events intact, then the
// current sample's are popped. If sample 7's third report does not fit, its first two go too.
void SegnalazioniRegistrate::tieni(const char* testo) {
    if (troncato_) return;
    try {
        if (eventi_.size() < kReportsPerBlock) {
            eventi_.push_back({corrente_, testo});
            return;
        }
    } catch (const std::bad_alloc&) {}
    // The sample's reports are kept whole or not at all.
    while (!eventi_.empty() && eventi_.back().campione == corrente_) eventi_.pop_back();
    troncato_ = true;
}

void SegnalazioniRegistrate::funzione(const char* testo) { tieni(testo); }

void SegnalazioniRegistrate::calcolo() { tieni(nullptr); }

int16_t SegnalazioniRegistrate::ripeti(Segnalazioni& verso, int16_t fino) const {
    for (const Evento& e : eventi_) {
        // Stopping here needs sample numbers that never decrease within a block.
        if (e.campione >= fino) break;
        if (e.testo != nullptr) {
            verso.funzione(e.testo);
            continue;
        }
        verso.calcolo();
        if (verso.fermata()) return e.campione;
    }
    return fino;
}

void SegnalazioniContate::funzione(const char* testo) {
    if (funzioni++ == 0) prima = testo;
    if (verso_ != nullptr) verso_->funzione(testo);
}

void SegnalazioniContate::calcolo() {
    ++calcoli;
    if (verso_ == nullptr) return;
    verso_->calcolo();
    // Carries the stop outward, for a loop that polls only this sink.
    if (verso_->fermata()) ferma();
}
