// Every value is the method's own, rounded to a double where it is written; an error is
// taken before that rounding, as the dialog takes its "Errore Riscontrato".
#include "cli/table.h"

#include <cfloat>
#include <charconv>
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
// The longest line: every column of the widest cells with the blank between them.
constexpr int16_t kLineSize = Tabella::kMostColumns * (kCellSize + 1) + 2;

// The mark of a value that rests on a loop that missed its sample at b, and of a ratio or
// an order that the fields' bound leaves without meaning.
constexpr char kSegno[] = "*";
constexpr char kNonSignificativo[] = "n.s.";
// The widest error, ratio and order of a table: an error in exponent form with its sign
// ("-2.604167e-06"), or in fixed form below 10^5; a ratio or an order ("-9999.999",
// "-1.23e+05").
constexpr int16_t kLarghezzaErrore = 13;
constexpr int16_t kLarghezzaRapporto = 9;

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

// The widest text the number format writes for a value within a factor of 2 of v, of
// either sign: fixed notation from 1e-4 to below 1e7 (a sign, the whole digits, the point
// and six decimals), exponent form elsewhere.
int16_t larghezzaVicino(double v) {
    const double m = std::fabs(v);
    if (!(m / 2 >= 1e-4) || !(2 * m < 1e7)) return kLongestScientific;
    int16_t intere = 1;
    for (double p = 10; p <= 2 * m; p *= 10) ++intere;
    return static_cast<int16_t>(intere + 8);
}

// A note under the table, in lines of at most kColonneNote columns, as wide as the table
// may be: a line too long breaks at its last blank before them and goes on indented.
constexpr size_t kColonneNote = 100;

class Nota {
public:
    explicit Nota(const Uscita& uscita) : uscita_(uscita) {}
    void scrivi(const char* testo) {
        for (const char* c = testo; *c != '\0'; ++c) {
            if (*c != '\n') {
                riga_ += *c;
                continue;
            }
            while (riga_.size() > kColonneNote) {
                size_t taglio = riga_.rfind(' ', kColonneNote);
                if (taglio == std::string::npos || taglio <= 2) taglio = kColonneNote;
                uscita_.scrivi(riga_.substr(0, taglio).c_str());
                uscita_.scrivi("\n");
                riga_ = "  " + riga_.substr(riga_[taglio] == ' ' ? taglio + 1 : taglio);
            }
            uscita_.scrivi(riga_.c_str());
            uscita_.scrivi("\n");
            riga_.clear();
        }
    }

private:
    const Uscita& uscita_;
    std::string riga_;
};

void scriviNumero(Nota& uscita, int64_t v) {
    char testo[kCellSize];
    std::snprintf(testo, sizeof testo, "%" PRId64, v);
    uscita.scrivi(testo);
}

void scriviValore(Nota& uscita, double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    uscita.scrivi(testo);
}

// A bound written with two significant digits, rounded up: a bound still. Its decimal
// exponent is the one "%e" writes; the scaling by powers of ten is exact in extended
// precision for the two digits it leaves.
void testoLimite(double l, char (&testo)[kCellSize]) {
    if (l <= 0 || !std::isfinite(l)) {
        std::snprintf(testo, sizeof testo, "0");
        return;
    }
    std::snprintf(testo, sizeof testo, "%e", l);
    // from_chars, linked in: atoi would be msvcrt.dll's on Windows.
    const char* esponente = std::strchr(testo, 'e') + 1;
    if (*esponente == '+') ++esponente;
    int e = 0;
    std::from_chars(esponente, testo + std::strlen(testo), e);
    long double q = l;
    for (int k = e - 1; k > 0; --k) q /= 10;
    for (int k = e - 1; k < 0; ++k) q *= 10;
    q *= 1 + 0x1p-50L;  // the scaling's own roundings, upwards
    auto cifre = static_cast<int>(q);
    if (cifre < q) ++cifre;
    if (cifre >= 100) {
        cifre = 10;
        ++e;
    }
    std::snprintf(testo, sizeof testo, "%d.%de%+03d", cifre / 10, cifre % 10, e);
}

// The numbers of parts of the rows picked, as a list: "4, 8 e 16".
template <class Scelta>
void scriviRighe(Nota& uscita, const RigaTabella* righe, int16_t n, Scelta scelta) {
    int16_t quante = 0, fatte = 0;
    for (int16_t r = 0; r < n; ++r) quante = static_cast<int16_t>(quante + (scelta(righe[r]) ? 1 : 0));
    for (int16_t r = 0; r < n; ++r) {
        if (!scelta(righe[r])) continue;
        if (fatte > 0) uscita.scrivi(fatte + 1 == quante ? " e " : ", ");
        scriviValore(uscita, righe[r].parti);
        ++fatte;
    }
}

bool scelto(const Richiesta& richiesta, const Metodo& metodo) { return richiesta.metodi[rigaDi(metodo)]; }

}  // namespace

TipoNodi tipoNodiDi(const Richiesta& richiesta, int16_t m) { return tipoNodiDi(kMetodi[m], richiesta.nodi); }

int16_t tipiDiNodi(const Richiesta& richiesta) {
    int16_t tipi = 0;
    for (const TipoNodi tipo : {TipoNodi::accumulati, TipoNodi::esatti, TipoNodi::puntiMedi})
        if (primoDiTipo(richiesta, tipo) >= 0) ++tipi;
    return tipi;
}

int16_t primoDiTipo(const Richiesta& richiesta, TipoNodi tipo) {
    for (int16_t k = 0; k < richiesta.scelti; ++k)
        if (tipoNodiDi(richiesta, richiesta.ordine[k]) == tipo) return richiesta.ordine[k];
    return -1;
}

const RisultatoMetodo& campioniDellaRiga(const Richiesta& richiesta, const RigaTabella& riga) {
    for (const TipoNodi tipo : {TipoNodi::accumulati, TipoNodi::esatti, TipoNodi::puntiMedi}) {
        const int16_t m = primoDiTipo(richiesta, tipo);
        if (m >= 0) return riga.risultati[m];
    }
    return riga.risultati[0];
}

// The ratio is left out where it has no value: after an error of 0, or beyond the doubles;
// the order where the ratio is not positive or the numbers of parts are the same. Both say
// nothing of the method where this error or the one before lies within its bound.
void calcolaErrori(const Richiesta& richiesta, const RigaTabella* prima, RigaTabella& riga) {
    if (!richiesta.conEsatto) return;
    for (int16_t m = 0; m < kMethodRows; ++m) {
        if (!richiesta.metodi[m]) continue;
        const RisultatoMetodo& r = riga.risultati[m];
        const int16_t k = indiceDellErrore(kMetodi[m], r);
        if (k < 0) continue;  // no value
        ErroreMetodo& e = riga.errori[m];
        e.errore = static_cast<double>(r.valori[k] - richiesta.esatto);
        e.conErrore = true;
        if (r.conLimiti) {
            e.limite = static_cast<double>(r.limiti[k]);
            e.conLimite = true;
            e.entroLimite = !(std::fabs(e.errore) > e.limite);
        }
        if (prima == nullptr || !prima->errori[m].conErrore || e.errore == 0) continue;
        e.nonSignificativi = e.entroLimite || prima->errori[m].entroLimite;
        const RisultatoMetodo& p = prima->risultati[m];
        e.segnati = r.segnati[k] || p.segnati[indiceDellErrore(kMetodi[m], p)];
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
    medioUnito_ = !richiesta.csv && scelto(richiesta, kRettangoli) && scelto(richiesta, kTrapezi);
    aggiungi(Contenuto::parti, 0, 0, "", "parti");
    aggiungi(Contenuto::passo, 0, 0, "", "passo");
    aggiungi(Contenuto::campioni, 0, 0, "", "campioni");
    if (richiesta.csv) aggiungi(Contenuto::bCampionato, 0, 0, "", "b_campionato");
    for (int16_t k = 0; k < richiesta.scelti; ++k) colonneDeiValori(richiesta.ordine[k]);
    if (richiesta.conEsatto) {
        int16_t errori = 0;
        for (int16_t k = 0; k < richiesta.scelti; ++k)
            if (!(medioUnito_ && richiesta.ordine[k] == rigaDi(kRettangoli))) ++errori;
        for (int16_t k = 0; k < richiesta.scelti; ++k) colonneDegliErrori(richiesta.ordine[k], errori == 1);
    }
    aggiungi(Contenuto::falliti, 0, 0, "", "falliti");
    if (!richiesta.csv) fissaLarghezze();
}

void Tabella::colonneDeiValori(int16_t m) {
    const Metodo& metodo = kMetodi[m];
    if (metodo.parti == PartiRichieste::raddoppiate && richiesta_.diagonale) {
        aggiungi(Contenuto::valore, m, kDiagonale, "", metodo.nome);
        return;
    }
    for (int16_t j = 0; j < colonneDi(metodo, richiesta_.livelli); ++j) {
        // The mean of the rectangles is the trapezoids' number, in their column.
        if (medioUnito_ && &metodo == &kRettangoli && j == kRettangoli.valoreErrore) continue;
        aggiungi(Contenuto::valore, m, j, "", metodo.colonne[j]);
    }
}

// A table with one method's errors names them alone; otherwise, and in CSV, each with its
// method's name.
void Tabella::colonneDegliErrori(int16_t m, bool unoSolo) {
    if (medioUnito_ && m == rigaDi(kRettangoli)) return;
    const char* nome = kMetodi[m].errore;
    if (unoSolo && !richiesta_.csv) {
        aggiungi(Contenuto::errore, m, 0, "", "errore");
        aggiungi(Contenuto::rapporto, m, 0, "", "rapporto");
        aggiungi(Contenuto::ordine, m, 0, "", "ordine");
        return;
    }
    aggiungi(Contenuto::errore, m, 0, "err_", nome);
    aggiungi(Contenuto::rapporto, m, 0, "rapp_", nome);
    aggiungi(Contenuto::ordine, m, 0, "ordine_", nome);
    if (richiesta_.csv) aggiungi(Contenuto::limite, m, 0, "limite_", nome);
}

void Tabella::aggiungi(Contenuto contenuto, int16_t metodo, int16_t valore, const char* prima, const char* nome) {
    Colonna& c = colonne_[quante_++];
    c.contenuto = contenuto;
    c.metodo = metodo;
    c.valore = valore;
    std::snprintf(c.intestazione, sizeof c.intestazione, "%s%s", prima, nome);
    c.larghezza = 0;
}

// Only a method that is not the dialog's, on the dialog's nodes, has values marked.
bool Tabella::segnabile(int16_t m) const {
    return !kMetodi[m].delDialogo && tipoNodiDi(richiesta_, m) == TipoNodi::accumulati;
}

// The widths from the numbers of parts: their own texts, their steps and how many samples
// they can take; the methods' values from the exact value, where it is given, which they
// come near, and otherwise from the longest the number format writes.
int16_t Tabella::larghezzaDi(const Colonna& colonna) const {
    const int16_t segno = segnabile(colonna.metodo) ? 1 : 0;
    int16_t l = 0;
    for (int16_t r = 0; r < richiesta_.righe; ++r) {
        const double parti = richiesta_.parti[r];
        // One sample more than the grid's, at most, and for the samples the mark.
        const int16_t campioni = cifre(nodiEsatti(parti) + 1);
        switch (colonna.contenuto) {
        case Contenuto::parti: l = std::max(l, larghezzaNumero(parti)); break;
        case Contenuto::passo:
            l = std::max(l, larghezzaNumero(passoIntegrazione(richiesta_.a, richiesta_.b, parti)));
            break;
        case Contenuto::campioni: l = std::max(l, static_cast<int16_t>(campioni + 1)); break;
        case Contenuto::falliti: l = std::max(l, campioni); break;
        default: break;
        }
    }
    switch (colonna.contenuto) {
    case Contenuto::valore:
        static_assert(kLongestFixed >= kLongestScientific);
        l = static_cast<int16_t>((richiesta_.conEsatto ? larghezzaVicino(richiesta_.esatto) : kLongestFixed) + segno);
        break;
    case Contenuto::errore: l = static_cast<int16_t>(kLarghezzaErrore + segno); break;
    case Contenuto::rapporto:
    case Contenuto::ordine:
        l = static_cast<int16_t>(kLarghezzaRapporto +
                                 (tipoNodiDi(richiesta_, colonna.metodo) == TipoNodi::accumulati));
        break;
    default: break;
    }
    return std::max(l, lunghezza(colonna.intestazione));
}

void Tabella::fissaLarghezze() {
    for (int16_t c = 0; c < quante_; ++c) colonne_[c].larghezza = larghezzaDi(colonne_[c]);
}

// Each kind of nodes the table's methods took, with the methods that took it.
void Tabella::scriviNodi() const {
    const struct {
        TipoNodi tipo;
        const char* testo;
    } kTipi[] = {
        {TipoNodi::accumulati, "nodi del dialogo, accumulati: a, a + h, (a + h) + h, ...: "},
        {TipoNodi::esatti, "nodi a + k\xFAh, k = 0, 1, ..., n: "},
        {TipoNodi::puntiMedi, "nodi a + (k + 1/2)\xFAh, k = 0, 1, ..., n - 1: "},
    };
    for (const auto& t : kTipi) {
        bool primo = true;
        for (int16_t k = 0; k < richiesta_.scelti; ++k) {
            const int16_t m = richiesta_.ordine[k];
            if (tipoNodiDi(richiesta_, m) != t.tipo) continue;
            uscita_.scrivi(primo ? t.testo : ", ");
            uscita_.scrivi(kMetodi[m].nome);
            primo = false;
        }
        if (!primo) uscita_.scrivi("\n");
    }
}

void Tabella::apri(const char* valori) const {
    if (!richiesta_.csv) {
        if (valori[0] != '\0') uscita_.scrivi(valori);
        scriviNodi();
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

// A ratio or an order: the mode's own numbers, not the dialog's, written in a table with
// three decimals, as a class reads them (4.000, 2.000), in exponent form from 10^4 on;
// "n.s." where the fields' bound leaves it without meaning, marked where it compares a
// row that missed its sample at b. The CSV has them whole.
// An order that a ratio of the wrong sign leaves without a number is n.s. beside its ratio
// too: the sign came from the fields, not from the method.
void Tabella::rapportoOOrdine(const ErroreMetodo& e, bool presente, double v, char (&cella)[kCellSize]) const {
    if (!richiesta_.csv && e.nonSignificativi && e.conRapporto) {
        std::snprintf(cella, sizeof cella, "%s", kNonSignificativo);
        return;
    }
    if (richiesta_.csv || !presente) {
        facoltativo(presente, v, cella);
        return;
    }
    std::snprintf(cella, sizeof cella, std::fabs(v) < 1e4 ? "%.3f" : "%.2e", v);
    if (e.segnati) std::strncat(cella, kSegno, sizeof cella - std::strlen(cella) - 1);
}

void Tabella::cella(const Colonna& colonna, const RigaTabella& riga, char (&cella)[kCellSize]) const {
    const bool csv = richiesta_.csv;
    const RisultatoMetodo& campioni = campioniDellaRiga(richiesta_, riga);
    const RisultatoMetodo& r = riga.risultati[colonna.metodo];
    const ErroreMetodo& e = riga.errori[colonna.metodo];
    const int16_t errore = indiceDellErrore(kMetodi[colonna.metodo], r);
    const bool segnato = !csv && segnabile(colonna.metodo);
    switch (colonna.contenuto) {
    case Contenuto::parti: numero(riga.parti, cella); break;
    case Contenuto::passo: numero(riga.passo, cella); break;
    case Contenuto::campioni: {
        // The mark keeps the digits of every row in line: a blank where there is none.
        const char* segno = csv ? "" : campioni.ultimo.bMancato ? kSegno : " ";
        std::snprintf(cella, sizeof cella, "%" PRId64 "%s", campioni.campioni, segno);
        break;
    }
    case Contenuto::bCampionato: std::snprintf(cella, sizeof cella, "%d", campioni.ultimo.bCampionato ? 1 : 0); break;
    case Contenuto::valore: {
        const int16_t j = colonna.valore == kDiagonale ? static_cast<int16_t>(r.dati - 1) : colonna.valore;
        // An entry above the diagonal of a table of levels is left blank, as the textbooks
        // leave it; a method without a value on a row that missed b has its mark alone.
        if (j >= 0 && j < r.dati) {
            numero(static_cast<double>(r.valori[j]), cella);
            if (segnato && r.segnati[j]) std::strncat(cella, kSegno, sizeof cella - std::strlen(cella) - 1);
        } else if (r.dati == 0 && r.segnati[0]) {
            std::snprintf(cella, sizeof cella, "%s%s", csv ? "" : "-", segnato ? kSegno : "");
        }
        break;
    }
    case Contenuto::errore:
        facoltativo(e.conErrore, e.errore, cella);
        if (e.conErrore && segnato && r.segnati[errore])
            std::strncat(cella, kSegno, sizeof cella - std::strlen(cella) - 1);
        break;
    case Contenuto::rapporto: rapportoOOrdine(e, e.conRapporto, e.rapporto, cella); break;
    case Contenuto::ordine: rapportoOOrdine(e, e.conOrdine, e.ordine, cella); break;
    case Contenuto::limite: facoltativo(e.conLimite, e.limite, cella); break;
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
        const char* separatore = c == 0 ? "" : !csv ? " " : richiesta_.italiano ? ";" : ",";
        n += static_cast<size_t>(
            std::snprintf(linea + n, sizeof linea - n, "%s%*s", separatore, csv ? 0 : colonne_[c].larghezza, testo));
    }
    // The blanks of the cells left empty at the end of a row of a table of levels.
    for (size_t l = std::strlen(linea); l > 0 && linea[l - 1] == ' ' && !csv; --l) linea[l - 1] = '\0';
    uscita_.scrivi(linea);
    uscita_.scrivi("\n");
    uscita_.riuscita();  // flushed: the row is kept whatever ends the run after it
}

// A row whose accumulated abscissa passed b: where, how many samples a + k·h would take,
// and what the methods on its nodes that are not the dialog's make of it.
void Tabella::notaCampioneInB(const RigaTabella* righe, int16_t n) const {
    Nota nota(uscita_);
    for (int16_t r = 0; r < n; ++r) {
        const UltimoCampione& u = campioniDellaRiga(richiesta_, righe[r]).ultimo;
        if (!u.bMancato) continue;
        char oltre[kCellSize];
        std::snprintf(oltre, sizeof oltre, "%.17g", u.oltre);
        nota.scrivi("* ");
        scriviValore(nota, righe[r].parti);
        nota.scrivi(" parti: il campione in b non \x8A stato preso, perch\x82 l'ascissa accumulata ");
        nota.scrivi(oltre);
        nota.scrivi(" ha superato b per un errore di arrotondamento; con i nodi a + k\xFAh di --nodi esatti i "
                    "campioni sarebbero ");
        scriviNumero(nota, u.griglia);
        for (int16_t k = 0; k < richiesta_.scelti; ++k) {
            const int16_t m = richiesta_.ordine[k];
            if (!segnabile(m)) continue;
            const Metodo& metodo = kMetodi[m];
            nota.scrivi("; ");
            nota.scrivi(metodo.nome);
            if (metodo.parti == PartiRichieste::pari)
                nota.scrivi(" non ha valore: senza quel campione le sue coppie di parti non si chiudono");
            else if (metodo.parti == PartiRichieste::raddoppiate)
                nota.scrivi(": i valori con * vengono da questa riga");
            else
                nota.scrivi(": il valore con * viene da questa riga");
        }
        nota.scrivi("\n");
    }
    bool rapporti = false;
    for (int16_t r = 0; r < n; ++r)
        for (int16_t m = 0; m < kMethodRows; ++m) rapporti = rapporti || righe[r].errori[m].segnati;
    if (rapporti)
        nota.scrivi("* rapporto e ordine: confrontano l'errore di una riga senza il campione in b, questa o "
                    "quella prima, e non dicono l'ordine del metodo\n");
}

// The one column of the mean and the trapezoids: where their numbers differ, as written,
// the mean's.
void Tabella::notaMedio(const RigaTabella* righe, int16_t n) const {
    Nota nota(uscita_);
    if (!medioUnito_) return;
    const int16_t mr = rigaDi(kRettangoli), mt = rigaDi(kTrapezi);
    nota.scrivi("trapezi: \x8A anche il medio dei rettangoli (la media di destra e sinistra), lo stesso numero");
    for (int16_t r = 0; r < n; ++r) {
        const auto medio = static_cast<double>(righe[r].risultati[mr].valori[kRettangoli.valoreErrore]);
        const auto trapezi = static_cast<double>(righe[r].risultati[mt].valori[0]);
        const ErroreMetodo& e = righe[r].errori[mr];
        char a[kNumberTextSize], b[kNumberTextSize], ea[kNumberTextSize], eb[kNumberTextSize];
        formatDouble(medio, a);
        formatDouble(trapezi, b);
        formatDouble(e.errore, ea);
        formatDouble(righe[r].errori[mt].errore, eb);
        if (std::strcmp(a, b) == 0 && (!e.conErrore || std::strcmp(ea, eb) == 0)) continue;
        nota.scrivi("; a ");
        scriviValore(nota, righe[r].parti);
        nota.scrivi(" parti, per gli arrotondamenti delle somme, il medio \x8A ");
        nota.scrivi(a);
        if (e.conErrore) {
            nota.scrivi(" (errore ");
            nota.scrivi(ea);
            nota.scrivi(")");
        }
    }
    nota.scrivi("\n");
}

// The sums named by the end of the part they take; where the one on the right lies below
// the one on the left, the dialog's names say the opposite of what the sums are.
void Tabella::notaDestraSinistra(const RigaTabella* righe, int16_t n) const {
    Nota nota(uscita_);
    if (!scelto(richiesta_, kRettangoli)) return;
    const int16_t m = rigaDi(kRettangoli);
    nota.scrivi("destra, sinistra: f all'estremo destro, sinistro delle parti; nel dialogo: per eccesso, per "
                "difetto\n");
    auto sotto = [m](const RigaTabella& riga) { return riga.risultati[m].valori[0] < riga.risultati[m].valori[1]; };
    bool qualcuna = false;
    for (int16_t r = 0; r < n; ++r) qualcuna = qualcuna || sotto(righe[r]);
    if (!qualcuna) return;
    nota.scrivi("destra < sinistra a ");
    scriviRighe(nota, righe, n, sotto);
    nota.scrivi(" parti: f vi scende, e la somma che il dialogo chiama per eccesso \x8A la minore\n");
}

// A fractional number of parts: the dialog's methods leave the last, shorter part out.
void Tabella::notaParteEsclusa(const RigaTabella* righe, int16_t n) const {
    Nota nota(uscita_);
    for (int16_t r = 0; r < n; ++r) {
        const double parti = righe[r].parti;
        if (std::floor(parti) == parti) continue;
        scriviValore(nota, parti);
        if (parti < 1) {
            nota.scrivi(" parti: come nel dialogo, nessuna parte intera, un solo campione: i valori sono 0\n");
            continue;
        }
        char fine[kExactTextSize];
        testoEsatto(static_cast<double>(richiesta_.a + std::floor(parti) * static_cast<long double>(righe[r].passo)),
                    fine);
        nota.scrivi(" parti: come nel dialogo, l'ultima parte, pi\x97 corta, non \x8A presa: i valori sono "
                    "quelli delle parti intere, fino a x = ");
        nota.scrivi(fine);
        nota.scrivi(" circa\n");
    }
}

// Where an error lies within its bound, what its ratio and order were marked for, and the
// bound.
void Tabella::notaLimiti(const RigaTabella* righe, int16_t n) const {
    Nota nota(uscita_);
    for (int16_t k = 0; k < richiesta_.scelti; ++k) {
        const int16_t m = richiesta_.ordine[k];
        if (medioUnito_ && m == rigaDi(kRettangoli)) continue;
        auto entro = [m](const RigaTabella& riga) { return riga.errori[m].entroLimite; };
        bool segnati = false;  // some ratio or order written n.s.
        for (int16_t r = 0; r < n; ++r) {
            const ErroreMetodo& e = righe[r].errori[m];
            segnati = segnati || (e.nonSignificativi && (e.conRapporto || e.conOrdine));
        }
        if (!segnati) continue;
        double minimo = HUGE_VAL, massimo = 0;
        for (int16_t r = 0; r < n; ++r) {
            if (!entro(righe[r])) continue;
            minimo = std::fmin(minimo, righe[r].errori[m].limite);
            massimo = std::fmax(massimo, righe[r].errori[m].limite);
        }
        nota.scrivi("n.s.: a ");
        scriviRighe(nota, righe, n, entro);
        nota.scrivi(" parti l'errore di ");
        nota.scrivi(kMetodi[m].nome);
        nota.scrivi(" sta entro quanto i campi di nove caratteri dei campioni possono spostare il valore, ");
        char da[kCellSize], a[kCellSize];
        testoLimite(minimo, da);
        testoLimite(massimo, a);
        if (!std::isfinite(massimo)) {
            nota.scrivi("e per un campione nulla lo limita");
        } else {
            if (std::strcmp(da, a) != 0) {
                nota.scrivi("da ");
                nota.scrivi(da);
                nota.scrivi(" a ");
            }
            nota.scrivi(a);
        }
        nota.scrivi(": l\x8D e nella riga dopo il rapporto e l'ordine non dicono nulla del metodo\n");
    }
}

void Tabella::chiudi(const RigaTabella* righe, int16_t n) const {
    if (richiesta_.csv) return;
    notaCampioneInB(righe, n);
    notaMedio(righe, n);
    notaDestraSinistra(righe, n);
    notaParteEsclusa(righe, n);
    notaLimiti(righe, n);
}
