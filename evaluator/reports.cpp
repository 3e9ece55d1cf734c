/*
 * Three sinks take the evaluator's reports: one writes them and waits for a key, one records them
 * under the current sample, one counts them. A recorded block starts with inizia and is later
 * replayed into another sink by ripeti.
 */
#include "evaluator/reports.h"

#include <cstring>
#include <new>

#include "platform/console.h"

void SegnalazioniDialogo::funzione(const char* testo) { writeError(testo); }

bool SegnalazioniDialogo::calcolo() {
    writeText("Si \x8A verificato un errore durante i calcoli.Controllare la funzione e {a,b}\n");
    return waitKey();
}

void SegnalazioniRegistrate::inizia() {
    eventi_.clear();
    corrente_ = 0;
    troncato_ = false;
}

void SegnalazioniRegistrate::tieni(const char* testo) {
    // After the first report left out, later ones are refused too, so the record has no gaps.
    if (troncato_) return;
    try {
        if (eventi_.size() < kReportsPerBlock) {
            eventi_.push_back({corrente_, testo});
            return;
        }
    } catch (const std::bad_alloc&) {}
    // The sample's reports are kept whole or not at all.
    while (!eventi_.empty() && eventi_.back().campione == corrente_) eventi_.pop_back();
    // With 8192 events held, the last two from sample 7, another from sample 7 leaves 8190.
    troncato_ = true;
}

void SegnalazioniRegistrate::funzione(const char* testo) { tieni(testo); }

bool SegnalazioniRegistrate::calcolo() {
    tieni(nullptr);
    return false;
}

int16_t SegnalazioniRegistrate::ripeti(Segnalazioni& verso, int16_t fino) const {
    for (const Evento& e : eventi_) {
        if (e.campione >= fino) break;
        if (e.testo != nullptr)
            verso.funzione(e.testo);
        else if (verso.calcolo())
            return e.campione;
    }
    return fino;
}

void SegnalazioniContate::funzione(const char* testo) {
    if (funzioni++ > 0) return;
    std::strncpy(prima, testo, kFirstReportSize - 1);
    // strncpy adds no terminator when the text has 63 characters or more.
    prima[kFirstReportSize - 1] = '\0';
    prima[std::strcspn(prima, "\n")] = '\0';
}

bool SegnalazioniContate::calcolo() {
    ++calcoli;
    return false;
}
