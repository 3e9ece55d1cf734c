// Every value is the method's own, rounded to a double where it is written; an error is
// taken before that rounding, as the dialog takes its "Errore Riscontrato".
#include "cli/table.h"

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/number_format.h"
#include "integration/integration_dialog.h"

namespace {

constexpr bool nomiCorti() {
    for (const Metodo& m : kMetodi) {
        if (std::char_traits<char>::length(m.errore) + sizeof "ordine_" > Tabella::kHeaderSize) return false;
        for (int16_t j = 0; j < m.valori; ++j)
            if (std::char_traits<char>::length(m.colonne[j]) >= Tabella::kHeaderSize) return false;
    }
    return true;
}
static_assert(nomiCorti(), "every header fits its column");

static_assert(Tabella::kCellSize >= kNumberTextSize && Tabella::kCellSize >= Tabella::kHeaderSize);
constexpr int16_t kCellSize = Tabella::kCellSize;
// The longest line: every column of the widest cells with the blanks between them.
constexpr int16_t kLineSize = Tabella::kMostColumns * (kCellSize + 2) + 2;

int16_t lunghezza(const char* testo) { return static_cast<int16_t>(std::strlen(testo)); }

int16_t cifre(int64_t v) {
    char testo[kCellSize];
    std::snprintf(testo, sizeof testo, "%" PRId64, v);
    return lunghezza(testo);
}

int16_t larghezzaNumero(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    return lunghezza(testo);
}

void scriviNumero(const Uscita& uscita, int64_t v) {
    char testo[kCellSize];
    std::snprintf(testo, sizeof testo, "%" PRId64, v);
    uscita.scrivi(testo);
}

}  // namespace

const RisultatoMetodo& campioniDellaRiga(const Richiesta& richiesta, const RigaTabella& riga) {
    int16_t ultimo = 0;
    for (int16_t m = 0; m < kMethodRows; ++m)
        if (richiesta.metodi[m]) ultimo = m;
    return riga.risultati[ultimo];
}

// The ratio is left out where it has no value: after an error of 0, or beyond the doubles;
// the order where the ratio is not positive or the numbers of parts are the same.
void calcolaErrori(const Richiesta& richiesta, const RigaTabella* prima, RigaTabella& riga) {
    if (!richiesta.conEsatto) return;
    for (int16_t m = 0; m < kMethodRows; ++m) {
        if (!richiesta.metodi[m]) continue;
        ErroreMetodo& e = riga.errori[m];
        e.errore = static_cast<double>(valoreDellErrore(kMetodi[m], riga.risultati[m]) - richiesta.esatto);
        e.conErrore = true;
        if (prima == nullptr || e.errore == 0) continue;
        const long double rapporto = static_cast<long double>(prima->errori[m].errore) / e.errore;
        if (std::fabs(rapporto) > DBL_MAX) continue;
        e.rapporto = static_cast<double>(rapporto);
        e.conRapporto = true;
        const long double passi = static_cast<long double>(riga.parti) / prima->parti;
        if (!(rapporto > 0) || passi == 1) continue;
        e.ordine = static_cast<double>(std::log(rapporto) / std::log(passi));
        e.conOrdine = true;
    }
}

Tabella::Tabella(const Richiesta& richiesta, const Uscita& uscita) : richiesta_(richiesta), uscita_(uscita) {
    aggiungi(Contenuto::parti, 0, 0, "", "parti");
    aggiungi(Contenuto::passo, 0, 0, "", "passo");
    aggiungi(Contenuto::campioni, 0, 0, "", "campioni");
    if (richiesta.csv) aggiungi(Contenuto::bCampionato, 0, 0, "", "b_campionato");
    for (int16_t m = 0; m < kMethodRows; ++m)
        if (richiesta.metodi[m])
            for (int16_t j = 0; j < colonneDi(kMetodi[m], richiesta.livelli); ++j)
                aggiungi(Contenuto::valore, m, j, "", kMetodi[m].colonne[j]);
    for (int16_t m = 0; m < kMethodRows && richiesta.conEsatto; ++m) {
        if (!richiesta.metodi[m]) continue;
        aggiungi(Contenuto::errore, m, 0, "err_", kMetodi[m].errore);
        aggiungi(Contenuto::rapporto, m, 0, "rapp_", kMetodi[m].errore);
        aggiungi(Contenuto::ordine, m, 0, "ordine_", kMetodi[m].errore);
    }
    aggiungi(Contenuto::falliti, 0, 0, "", "falliti");
    if (!richiesta.csv) fissaLarghezze();
}

void Tabella::aggiungi(Contenuto contenuto, int16_t metodo, int16_t valore, const char* prima, const char* nome) {
    Colonna& c = colonne_[quante_++];
    c.contenuto = contenuto;
    c.metodo = metodo;
    c.valore = valore;
    std::snprintf(c.intestazione, sizeof c.intestazione, "%s%s", prima, nome);
    c.larghezza = 0;
}

// The widths from the numbers of parts: their own texts, their steps and how many samples
// they can take; every value computed is bounded by the number format.
void Tabella::fissaLarghezze() {
    static_assert(kLongestFixed >= kLongestScientific);
    for (int16_t c = 0; c < quante_; ++c) {
        Colonna& colonna = colonne_[c];
        int16_t massimo = lunghezza(colonna.intestazione);
        for (int16_t r = 0; r < richiesta_.righe; ++r) {
            const double parti = richiesta_.parti[r];
            // One sample more than the grid's, at most, and for the samples the mark.
            const int16_t campioni = cifre(nodiEsatti(parti) + 1);
            int16_t l = kLongestFixed;
            switch (colonna.contenuto) {
            case Contenuto::parti: l = larghezzaNumero(parti); break;
            case Contenuto::passo: l = larghezzaNumero(passoIntegrazione(richiesta_.a, richiesta_.b, parti)); break;
            case Contenuto::campioni: l = static_cast<int16_t>(campioni + 1); break;
            case Contenuto::falliti: l = campioni; break;
            default: break;
            }
            if (l > massimo) massimo = l;
        }
        colonna.larghezza = massimo;
    }
}

void Tabella::apri() const {
    if (!richiesta_.csv) {
        bool esatti = false, puntiMedi = false;
        for (int16_t m = 0; m < kMethodRows; ++m) {
            if (!richiesta_.metodi[m]) continue;
            const TipoNodi tipo = tipoNodiDi(kMetodi[m], richiesta_.nodi);
            esatti = esatti || tipo == TipoNodi::esatti;
            puntiMedi = puntiMedi || tipo == TipoNodi::puntiMedi;
        }
        if (esatti) uscita_.scrivi("nodi esatti: a + k\xFAh, k = 0, 1, ..., n\n");
        if (puntiMedi) uscita_.scrivi("nodi del punto medio: a + (k + 1/2)\xFAh, k = 0, 1, ..., n - 1\n");
    }
    scriviLinea(nullptr);
}

void Tabella::scriviRiga(const RigaTabella& riga) const { scriviLinea(&riga); }

// A number in the format of the table, or in CSV's with 17 significant digits.
void Tabella::numero(double v, char (&cella)[kCellSize]) const {
    if (!richiesta_.csv) {
        char campo[kNumberTextSize];
        formatDouble(v, campo);
        std::snprintf(cella, sizeof cella, "%s", campo);
        return;
    }
    std::snprintf(cella, sizeof cella, "%.17g", v);
    if (richiesta_.italiano)
        for (char* c = cella; *c != '\0'; ++c)
            if (*c == '.') *c = ',';
}

// An error, a ratio or an order where it has one; "-" in a table where it has none.
void Tabella::facoltativo(bool presente, double v, char (&cella)[kCellSize]) const {
    if (presente)
        numero(v, cella);
    else
        std::snprintf(cella, sizeof cella, "%s", richiesta_.csv ? "" : "-");
}

void Tabella::cella(const Colonna& colonna, const RigaTabella& riga, char (&cella)[kCellSize]) const {
    const RisultatoMetodo& campioni = campioniDellaRiga(richiesta_, riga);
    const RisultatoMetodo& r = riga.risultati[colonna.metodo];
    const ErroreMetodo& e = riga.errori[colonna.metodo];
    switch (colonna.contenuto) {
    case Contenuto::parti: numero(riga.parti, cella); break;
    case Contenuto::passo: numero(riga.passo, cella); break;
    case Contenuto::campioni: {
        // The mark keeps the digits of every row in line: a blank where there is none.
        const char* segno = richiesta_.csv ? "" : campioni.ultimo.bMancato ? "*" : " ";
        std::snprintf(cella, sizeof cella, "%" PRId64 "%s", campioni.campioni, segno);
        break;
    }
    case Contenuto::bCampionato: std::snprintf(cella, sizeof cella, "%d", campioni.ultimo.bCampionato ? 1 : 0); break;
    case Contenuto::valore:
        // An entry above the diagonal of a table of levels is left blank, as the textbooks
        // leave it.
        if (colonna.valore < r.dati) numero(static_cast<double>(r.valori[colonna.valore]), cella);
        break;
    case Contenuto::errore: facoltativo(e.conErrore, e.errore, cella); break;
    case Contenuto::rapporto: facoltativo(e.conRapporto, e.rapporto, cella); break;
    case Contenuto::ordine: facoltativo(e.conOrdine, e.ordine, cella); break;
    case Contenuto::falliti: std::snprintf(cella, sizeof cella, "%" PRId64, campioni.falliti); break;
    }
}

// One line of the table: the header names, or the cells of riga.
void Tabella::scriviLinea(const RigaTabella* riga) const {
    const bool csv = richiesta_.csv;
    char linea[kLineSize] = "";
    size_t n = 0;
    for (int16_t c = 0; c < quante_; ++c) {
        char testo[kCellSize] = "";
        if (riga == nullptr)
            std::snprintf(testo, sizeof testo, "%s", colonne_[c].intestazione);
        else
            cella(colonne_[c], *riga, testo);
        const char* separatore = c == 0 ? "" : !csv ? "  " : richiesta_.italiano ? ";" : ",";
        n += static_cast<size_t>(
            std::snprintf(linea + n, sizeof linea - n, "%s%*s", separatore, csv ? 0 : colonne_[c].larghezza, testo));
    }
    // The blanks of the cells left empty at the end of a row of a table of levels.
    for (size_t l = std::strlen(linea); l > 0 && linea[l - 1] == ' ' && !csv; --l) linea[l - 1] = '\0';
    uscita_.scrivi(linea);
    uscita_.scrivi("\n");
    uscita_.riuscita();  // flushed: the row is kept whatever ends the run after it
}

void Tabella::chiudi(const RigaTabella* righe, int16_t n) const {
    if (richiesta_.csv) return;
    for (int16_t r = 0; r < n; ++r) {
        const UltimoCampione& u = campioniDellaRiga(richiesta_, righe[r]).ultimo;
        if (!u.bMancato) continue;
        char parti[kNumberTextSize];
        formatDouble(righe[r].parti, parti);
        char oltre[kCellSize];
        std::snprintf(oltre, sizeof oltre, "%.17g", u.oltre);
        uscita_.scrivi("* ");
        uscita_.scrivi(parti);
        uscita_.scrivi(" parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata ");
        uscita_.scrivi(oltre);
        uscita_.scrivi(" ha superato b per un errore di arrotondamento; con a + k\xFAh i campioni sarebbero ");
        scriviNumero(uscita_, u.griglia);
        uscita_.scrivi("\n");
    }
}
