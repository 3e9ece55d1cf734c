// The table of the command-line mode: for each number of parts the step, the samples, the
// values of the methods chosen and, with the exact value, their errors, laid out from the
// methods' results as a line of columns or as CSV, each row as soon as it is complete, and
// under a table the notes its marks call for.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "cli/output.h"
#include "integration/methods.h"

// A method's error on a row: its value minus the exact one, the ratio of the row before's
// error to it and the observed order of convergence, each where it has one; and whether
// the error lies within the bound of its value, how far the fields can have moved it,
// and so whether the ratio and the order say anything of the method.
struct ErroreMetodo {
    double errore = 0, rapporto = 0, ordine = 0;
    bool conErrore = false, conRapporto = false, conOrdine = false;
    double limite = 0;  // the bound of the value whose error this is
    bool conLimite = false;
    bool entroLimite = false;       // |errore| <= limite
    bool nonSignificativi = false;  // the ratio and the order: this error or the one before within its bound
    // The ratio and the order compare an error of a row that missed its sample at b, this
    // one or the one before: they are no reading of the method's order.
    bool segnati = false;
};

// One row: a number of parts, its step, and each chosen method's result and error.
struct RigaTabella {
    double parti = 0, passo = 0;
    RisultatoMetodo risultati[kMethodRows];
    ErroreMetodo errori[kMethodRows];
    // Where each method's loop met the first report of a mathematical function; NaN where
    // it met none.
    double primeAscisse[kMethodRows] = {};
};

// The kind of nodes the method of row m took in this run.
TipoNodi tipoNodiDi(const Richiesta& richiesta, int16_t m);
// How many kinds of nodes the methods chosen take.
int16_t tipiDiNodi(const Richiesta& richiesta);
// The first method chosen, in the order of -m, that takes nodes of this kind; -1 for none.
int16_t primoDiTipo(const Richiesta& richiesta, TipoNodi tipo);

// The result that gives the row its samples, failures and last sample: the loop of the
// first method on the dialog's nodes, or else on a + k·h, or else on the midpoints.
const RisultatoMetodo& campioniDellaRiga(const Richiesta& richiesta, const RigaTabella& riga);

// The errors of riga's methods against the exact value, and their ratios to those of the
// row before, prima (nullptr for the first).
void calcolaErrori(const Richiesta& richiesta, const RigaTabella* prima, RigaTabella& riga);

// The columns, the numbers of parts with them, the row's kind of cell for each.
class Tabella {
public:
    // Fixes the columns of the methods chosen and, for a table, their widths before the
    // first row, from the numbers of parts, the exact value and the number format.
    Tabella(const Richiesta& richiesta, const Uscita& uscita);

    // The lines of the values typed as expressions and of the nodes, and the header.
    void apri(const char* valori) const;
    // One complete row, at once: an interrupted run keeps it.
    void scriviRiga(const RigaTabella& riga) const;
    // After the n rows written, in a table: the notes of its marks.
    void chiudi(const RigaTabella* righe, int16_t n) const;

    enum class Contenuto : int16_t {
        parti,
        passo,
        campioni,
        bCampionato,
        valore,
        errore,
        rapporto,
        ordine,
        limite,
        falliti
    };
    // The longest header: "ordine_" and the longest name of an error.
    static constexpr int16_t kHeaderSize = 32;
    // A cell holds a number written by formatDouble or with 17 significant digits
    // ("-1.7976931348623157e+308", 24 characters), and the mark.
    static constexpr int16_t kCellSize = 32;
    // Every column one command may write: four of the row, every method's values and
    // four of its error, and the failures.
    static constexpr int16_t kMostColumns = [] {
        int16_t n = 5;
        for (const Metodo& m : kMetodi) n = static_cast<int16_t>(n + m.valori + 4);
        return n;
    }();
    // The value of a table of levels that stands for it in a list: its diagonal, the last
    // entry of each row.
    static constexpr int16_t kDiagonale = -1;

private:
    struct Colonna {
        Contenuto contenuto;
        int16_t metodo;  // its row in the methods' table, for a value and an error
        int16_t valore;  // which of the method's values, or kDiagonale
        char intestazione[kHeaderSize];
        int16_t larghezza;
    };

    void aggiungi(Contenuto contenuto, int16_t metodo, int16_t valore, const char* prima, const char* nome);
    void colonneDeiValori(int16_t m);
    void colonneDegliErrori(int16_t m, bool unoSolo);
    int16_t larghezzaDi(const Colonna& colonna) const;
    void fissaLarghezze();
    void numero(double v, char (&cella)[kCellSize]) const;
    void facoltativo(bool presente, double v, char (&cella)[kCellSize]) const;
    void rapportoOOrdine(const ErroreMetodo& e, bool presente, double v, char (&cella)[kCellSize]) const;
    void cella(const Colonna& colonna, const RigaTabella& riga, char (&cella)[kCellSize]) const;
    void scriviLinea(const RigaTabella* riga) const;
    void scriviNodi() const;
    bool segnabile(int16_t m) const;

    void notaCampioneInB(const RigaTabella* righe, int16_t n) const;
    void notaMedio(const RigaTabella* righe, int16_t n) const;
    void notaDestraSinistra(const RigaTabella* righe, int16_t n) const;
    void notaParteEsclusa(const RigaTabella* righe, int16_t n) const;
    void notaLimiti(const RigaTabella* righe, int16_t n) const;

    const Richiesta& richiesta_;
    const Uscita& uscita_;
    Colonna colonne_[kMostColumns] = {};
    int16_t quante_ = 0;
    // The rectangles' mean and the trapezoids both chosen: in a table the one column of
    // the trapezoids shows the number they share.
    bool medioUnito_ = false;
};
