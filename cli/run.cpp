// Each row runs the methods' loops and rules for its number of parts, the dialog's
// among them on the dialog's abscissas, so that every number it shares with the dialog
// is the dialog's for the same answers. A row is written as soon as it is complete.
#include "cli/run.h"

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/convergence.h"
#include "cli/output.h"
#include "cli/picture.h"
#include "cli/svg.h"
#include "cli/table.h"
#include "console/exit_status.h"
#include "console/number_format.h"
#include "evaluator/formula_reading.h"
#include "evaluator/math_functions.h"
#include "evaluator/plan.h"
#include "integration/integration_dialog.h"
#include "platform/error_reasons.h"

namespace {

// "%.0f" of the largest double: its digits, a sign and the NUL.
constexpr int kWholeNumberSize = DBL_MAX_10_EXP + 3;

void scriviIntero(int64_t v) {
    char testo[kWholeNumberSize];
    std::snprintf(testo, sizeof testo, "%" PRId64, v);
    writeText(testo);
}

// The first abscissa at which a mathematical function reported, among the samples of one
// loop on any number of threads: the nodes grow, so the first in their order is the
// smallest. NaN while none has.
class PrimaSegnalazione {
public:
    void annota(double x) {
        double prima = ascissa_.load(std::memory_order_relaxed);
        while ((std::isnan(prima) || x < prima) &&
               !ascissa_.compare_exchange_weak(prima, x, std::memory_order_relaxed)) {}
    }
    double ascissa() const { return ascissa_.load(std::memory_order_relaxed); }
    void azzera() { ascissa_.store(NAN, std::memory_order_relaxed); }

private:
    std::atomic<double> ascissa_{NAN};
};

// How a row ended: complete, complete with an Esc typed while it ran too short to look for
// it, or cut short by Esc.
enum class FineRiga : int16_t { completa, escDopo, interrotta };

// What the rows came to: how many were written, and whether Esc ended them early.
struct EsitoRighe {
    int16_t fatte = 0;
    bool interrotto = false;
};

class Esecuzione {
public:
    Esecuzione(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita) : opzioni_(opzioni), uscita_(uscita) {}
    int esegui();

private:
    void scriviLettura() const;
    double secondiStimati(double parti) const;
    void avvisaDurata(double parti) const;
    FineRiga calcolaRiga(int16_t r);
    EsitoRighe calcolaRighe(const Tabella& tabella);
    int disegni(int16_t fatte, bool disegno) const;

    const OpzioniCalcolo& opzioni_;
    const Uscita uscita_;
    Richiesta richiesta_;
    Piano piano_{};
    RigaTabella righe_[kMaxRows];
};

// How the evaluator orders the formula, a line before the table where the formula leaves
// the order of some operations to it (the CSV holds data alone), in a notation that is no
// formula; and a warning where the usual precedence would read it otherwise, with the
// formula that the evaluator reads so.
void Esecuzione::scriviLettura() const {
    LetturaFormula lettura;
    if (!leggiLettura(richiesta_.funzione, richiesta_.lung, lettura)) return;
    if (!richiesta_.csv && lettura.lasciaOrdine) {
        uscita_.scrivi("f(x) letta come ");
        uscita_.scrivi(lettura.ordine);
        uscita_.scrivi(" (in [ ] ci\x95 che si calcola prima; le [ ] non si scrivono)\n");
    }
    if (std::strcmp(lettura.piena, lettura.usuale) == 0) return;
    char formula[kFormulaSize + 1];
    std::snprintf(formula, sizeof formula, "%.*s", static_cast<int>(richiesta_.lung), richiesta_.funzione);
    writeText("newton: attenzione: le operazioni si eseguono da sinistra a destra, senza precedenze: f(x) si legge ");
    writeText(lettura.ordine);
    if (lettura.scrivere[0] == '\0') {
        writeText("; ");
        writeText(formula);
        writeText(" con le precedenze usuali non si scrive in 50 caratteri\n");
        return;
    }
    writeText("; per leggere ");
    writeText(formula);
    writeText(" con le precedenze usuali si scrive ");
    writeText(lettura.scrivere);
    writeText("\n");
}

// The seconds that the samples of parti parts would take, from the time of a few of them.
double Esecuzione::secondiStimati(double parti) const {
    constexpr int16_t kProve = 256;
    const double a = richiesta_.a, b = richiesta_.b;
    const int64_t inizio = adesso();
    SegnalazioniContate conta;  // the rows tell them
    for (int16_t k = 0; k < kProve; ++k) fxPiano(piano_, a + (k + 0.5) / kProve * (b - a), conta);
    const double costo = static_cast<double>(adesso() - inizio) / kProve;
    const double lavoratori = std::fmax(1, std::fmin(richiesta_.thread, costo / kCostoPerLavoratore));
    double cicli = 0;
    for (bool scelto : richiesta_.metodi) cicli += scelto ? 1 : 0;
    return static_cast<double>(nodiEsatti(parti)) * cicli * costo / lavoratori / 1e9;
}

// A row that would take more than a day is announced, with the estimate: the user may
// end it with Esc or Ctrl-C rather than wait.
void Esecuzione::avvisaDurata(double parti) const {
    constexpr double kGiorno = 86400;
    constexpr double kAnno = 365.25 * kGiorno;
    if (parti < 1e8) return;  // below, a sample of this mode costs far less than a millisecond
    const double secondi = secondiStimati(parti);
    if (!(secondi > kGiorno)) return;
    char numero[kNumberTextSize];
    formatDouble(parti, numero);
    const bool anni = secondi >= 2 * kAnno;
    char quanti[kWholeNumberSize];
    std::snprintf(quanti, sizeof quanti, "%.0f", anni ? secondi / kAnno : secondi / kGiorno);
    writeText("newton: ");
    writeText(numero);
    writeText(" parti: circa ");
    writeText(quanti);
    writeText(anni ? " anni" : " giorni");
    writeText(" di calcolo alla velocit\x85 misurata (Esc o Ctrl-C per fermarlo)\n");
}

// The failing samples and the reports of one loop, one line each; the reports in words,
// with the abscissa of the first.
void scriviSegnalazioni(const char* parti, const char* nodi, const RisultatoMetodo& r, double primaAscissa) {
    if (r.segnalazioni > 0) {
        writeText("newton: ");
        writeText(parti);
        writeText(" parti");
        writeText(nodi);
        writeText(": valori che le funzioni matematiche non sanno calcolare: ");
        scriviIntero(r.segnalazioni);
        const char* cosa = cosaSegnalata(r.primaSegnalazione);
        if (cosa != nullptr && !std::isnan(primaAscissa)) {
            char x[kExactTextSize];
            testoEsatto(primaAscissa, x);
            writeText("; il primo in x = ");
            writeText(x);
            writeText(": ");
            writeText(cosa);
        }
        writeText("\n");
    }
    if (r.falliti > 0) {
        writeText("newton: ");
        writeText(parti);
        writeText(" parti");
        writeText(nodi);
        writeText(": campioni con errore di calcolo, contati come 0: ");
        scriviIntero(r.falliti);
        writeText(" su ");
        scriviIntero(r.campioni);
        writeText("\n");
    }
}

// Those of a loop of each kind of nodes the row took, the kind named where there are
// several.
void scriviSegnalazioni(const Richiesta& richiesta, const RigaTabella& riga) {
    char parti[kNumberTextSize];
    formatDouble(riga.parti, parti);
    const int16_t tipi = tipiDiNodi(richiesta);
    for (const TipoNodi tipo : {TipoNodi::accumulati, TipoNodi::esatti, TipoNodi::puntiMedi}) {
        const int16_t m = primoDiTipo(richiesta, tipo);
        if (m < 0) continue;
        const char* nodi = tipi < 2                       ? ""
                           : tipo == TipoNodi::accumulati ? " (nodi del dialogo)"
                           : tipo == TipoNodi::esatti     ? " (nodi a + k\xFAh)"
                                                          : " (punti medi)";
        scriviSegnalazioni(parti, nodi, riga.risultati[m], riga.primeAscisse[m]);
    }
}

// The loops of the methods chosen, one at a time, in the order of -m; the methods on the
// same nodes take the same samples, and the failures and reports of a loop of each kind of
// nodes tell them once. With the exact value, the bound of every value: each method's loop
// once more, over how far the fields can move each sample.
FineRiga Esecuzione::calcolaRiga(int16_t r) {
    RigaTabella& riga = righe_[r];
    const double parti = richiesta_.parti[r];
    riga.parti = parti;
    riga.passo = passoIntegrazione(richiesta_.a, richiesta_.b, parti);
    // An Esc typed since the row before ends the run here; from now on the keys typed are
    // taken unechoed.
    if (escapePressed()) return FineRiga::interrotta;

    // Where the first report is made, looked for only where the formula can make one: at
    // a sample, the count of its sink's reports before and after.
    PrimaSegnalazione primaAscissa;
    auto cerca = [this, &primaAscissa](double x, Segnalazioni& s) {
        const int64_t prima = s.riferite();
        const double y = fxPiano(piano_, x, s);
        if (s.riferite() != prima) primaAscissa.annota(x);
        return y;
    };
    auto valuta = [this](double x, Segnalazioni& s) { return fxPiano(piano_, x, s); };
    MargineCampioni margine(piano_, parti);
    SegnalazioniContate conta, muto;  // nothing said: the counts come with each result
    const Campionamento c{
        puoSegnalare(piano_) ? Valutatore(cerca) : Valutatore(valuta), conta, {richiesta_.thread, parti}};
    const Campionamento cMargini{margine, muto, {richiesta_.thread, parti}};
    const Intervallo intervallo{richiesta_.a, richiesta_.b, riga.passo};
    bool fatto = true;
    for (int16_t k = 0; k < richiesta_.scelti && fatto; ++k) {
        const int16_t m = richiesta_.ordine[k];
        const Metodo& metodo = kMetodi[m];
        // A table of levels extrapolates from the row before, its level before.
        const bool livelli = metodo.parti == PartiRichieste::raddoppiate && r > 0;
        const RisultatoMetodo* prima = livelli ? &righe_[r - 1].risultati[m] : nullptr;
        const Nodi nodi = nodiDi(metodo, richiesta_.nodi, intervallo, parti);
        primaAscissa.azzera();
        fatto = integra(metodo, c, nodi, prima, riga.risultati[m]);
        riga.primeAscisse[m] = primaAscissa.ascissa();
        if (fatto && richiesta_.conEsatto) fatto = limita(metodo, cMargini, nodi, prima, riga.risultati[m]);
    }
    // An Esc typed during a row too short to look for it ends the run after this row.
    const bool esc = fatto && escapePressed();
    eraseProgress();
    if (!fatto) return FineRiga::interrotta;
    scriviSegnalazioni(richiesta_, riga);
    return esc ? FineRiga::escDopo : FineRiga::completa;
}

// The rows one at a time, each written once complete.
EsitoRighe Esecuzione::calcolaRighe(const Tabella& tabella) {
    EsitoRighe esito;
    const int16_t n = richiesta_.righe;
    for (; esito.fatte < n; ++esito.fatte) {
        const int16_t r = esito.fatte;
        avvisaDurata(richiesta_.parti[r]);
        const FineRiga fine = calcolaRiga(r);
        if (fine == FineRiga::interrotta) {
            esito.interrotto = true;
            return esito;
        }
        calcolaErrori(richiesta_, r > 0 ? &righe_[r - 1] : nullptr, righe_[r]);
        tabella.scriviRiga(righe_[r]);
        if (!uscita_.riuscita()) return esito;
        if (fine == FineRiga::escDopo && r + 1 < n) {
            ++esito.fatte;
            esito.interrotto = true;
            return esito;
        }
    }
    return esito;
}

// A picture that could not be written: what was refused (the file beside the target that
// could not be made, or the target), why, and what became of a file overwritten in place.
int scriviDisegno(const char* opzione, const char* percorso, const std::string& svg) {
    PendingFile file;
    if (scriviSvg(svg, percorso, file)) return kCalcoloRiuscito;
    const int errore = errno;
    apriRifiuto(opzione, percorso);
    if (file.refused == Refusal::temporary) {
        writeText("impossibile creare il file temporaneo '");
        scriviParola(file.temporary.c_str());
        writeText("': ");
    }
    writeNative(errorReason(errore));  // in the locale's character set already
    if (file.contentLost) writeText("; riscritto al suo posto, il file ha perso il contenuto di prima");
    writeText("\n");
    return kScritturaFallita;
}

// The pictures of the rows that were done: the status of the first that failed.
int Esecuzione::disegni(int16_t fatte, bool disegno) const {
    int stato = kCalcoloRiuscito;
    if (opzioni_.svg != nullptr && disegno && fatte > 0) {
        std::string svg;
        disegna(svg, piano_, richiesta_, righe_, fatte);
        stato = scriviDisegno("--svg", opzioni_.svg, svg);
    }
    if (opzioni_.svgConvergenza != nullptr && fatte > 0) {
        std::string svg;
        disegnaConvergenza(svg, piano_, richiesta_, righe_, fatte);
        const int s = scriviDisegno("--svg-convergenza", opzioni_.svgConvergenza, svg);
        if (stato == kCalcoloRiuscito) stato = s;
    }
    return stato;
}

int Esecuzione::esegui() {
    if (!leggiRichiesta(opzioni_, richiesta_)) return kCalcoloRifiutato;
    scriviLettura();
    const bool disegno = disegnoPossibile(opzioni_, richiesta_);
    compilaPiano(richiesta_.funzione, richiesta_.lung, piano_);

    const Tabella tabella(richiesta_, uscita_);
    tabella.apri(richiesta_.valori);
    const EsitoRighe esito = calcolaRighe(tabella);
    tabella.chiudi(righe_, esito.fatte);
    int stato = esito.interrotto ? kCalcoloInterrotto : kCalcoloRiuscito;
    if (esito.interrotto) {
        writeText("newton: calcolo interrotto con Esc; righe complete scritte: ");
        writeInt(esito.fatte);
        writeText(" su ");
        writeInt(richiesta_.righe);
        writeText("\n");
    }
    if (!uscita_.riuscita()) {
        // The system's reason is in the locale's character set already.
        writeText(kErroreScrittura);
        writeNative(errorReason(errno));
        writeText("\n");
        stato = kScritturaFallita;
    }
    const int statoDisegni = disegni(esito.fatte, disegno);
    if (stato == kCalcoloRiuscito) stato = statoDisegni;
    if (!disegno && stato == kCalcoloRiuscito) stato = kCalcoloRifiutato;
    return stato;
}

}  // namespace

int calcolaDaRiga(const OpzioniCalcolo& opzioni, const ConsoleStreams& uscita, const ConsoleStreams& messaggi) {
    consoleOpen(messaggi);
    Esecuzione esecuzione(opzioni, uscita);
    const int stato = esecuzione.esegui();
    flushConsole();
    return stato;
}
