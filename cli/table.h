// The table of the command-line mode: for each number of parts the step, the samples, the
// values of the methods chosen and, with the exact value, their errors, laid out from the
// methods' results as a line of columns or as CSV, each row as soon as it is complete.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "cli/output.h"
#include "integration/methods.h"

// A method's error on a row: its value minus the exact one, the ratio of the row before's
// error to it and the observed order of convergence, each where it has one.
struct ErroreMetodo {
    double errore = 0, rapporto = 0, ordine = 0;
    bool conErrore = false, conRapporto = false, conOrdine = false;
};

// One row: a number of parts, its step, and each chosen method's result and error.
struct RigaTabella {
    double parti = 0, passo = 0;
    RisultatoMetodo risultati[kMethodRows];
    ErroreMetodo errori[kMethodRows];
};

// The result that gives the row its samples, failures and last sample: the loop of its
// last method, all the methods of one row taking the same nodes.
const RisultatoMetodo& campioniDellaRiga(const Richiesta& richiesta, const RigaTabella& riga);

// The errors of riga's methods against the exact value, and their ratios to those of the
// row before, prima (nullptr for the first).
void calcolaErrori(const Richiesta& richiesta, const RigaTabella* prima, RigaTabella& riga);

// The columns, the numbers of parts with them, the row's kind of cell for each.
class Tabella {
public:
    // Fixes the columns of the methods chosen and, for a table, their widths before the
    // first row, from the numbers of parts and the bounds of the number format.
    Tabella(const Richiesta& richiesta, const Uscita& uscita);

    // The lines of the nodes, where they are not the dialog's, and the header.
    void apri() const;
    // One complete row, at once: an interrupted run keeps it.
    void scriviRiga(const RigaTabella& riga) const;
    // After the n rows written, in a table: a note for each row that missed the sample at b.
    void chiudi(const RigaTabella* righe, int16_t n) const;

    enum class Contenuto : int16_t { parti, passo, campioni, bCampionato, valore, errore, rapporto, ordine, falliti };
    // The longest header: "ordine_" and the longest name of an error.
    static constexpr int16_t kHeaderSize = 32;
    // A cell holds a number written by formatDouble or with 17 significant digits
    // ("-1.7976931348623157e+308", 24 characters), and the mark.
    static constexpr int16_t kCellSize = 32;
    // Every column one command may write: four of the row, every method's values and
    // three of its error, and the failures.
    static constexpr int16_t kMostColumns = [] {
        int16_t n = 5;
        for (const Metodo& m : kMetodi) n = static_cast<int16_t>(n + m.valori + 3);
        return n;
    }();

private:
    struct Colonna {
        Contenuto contenuto;
        int16_t metodo;  // its row in the methods' table, for a value and an error
        int16_t valore;  // which of the method's values
        char intestazione[kHeaderSize];
        int16_t larghezza;
    };

    void aggiungi(Contenuto contenuto, int16_t metodo, int16_t valore, const char* prima, const char* nome);
    void fissaLarghezze();
    void numero(double v, char (&cella)[kCellSize]) const;
    void facoltativo(bool presente, double v, char (&cella)[kCellSize]) const;
    void cella(const Colonna& colonna, const RigaTabella& riga, char (&cella)[kCellSize]) const;
    void scriviLinea(const RigaTabella* riga) const;

    const Richiesta& richiesta_;
    const Uscita& uscita_;
    Colonna colonne_[kMostColumns] = {};
    int16_t quante_ = 0;
};
