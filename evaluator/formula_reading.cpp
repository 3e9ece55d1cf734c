// Both readings are built as trees over the tokens of the formula, the formula's own
// groups among their nodes, and printed the same way, so that two equal texts mean two
// equal readings.
#include "evaluator/formula_reading.h"

#include <cstring>

namespace {

enum class Tipo : int8_t { kNumero, kX, kOperatore, kApre, kChiude };

// A token of the buffer: a number, x, an operator, "(" with the function name in front of
// it (nome 0 when none), or ")".
struct Elemento {
    Tipo tipo;
    char op;
    int16_t inizio;
    int16_t lunghezza;
};

enum class Forma : int8_t { kFoglia, kZero, kOperazione, kFunzione, kGruppo };

// A node of a reading: a number or x as typed (kFoglia), the 0 that a leading sign works
// on, an operation on two nodes, a function of one node, or a group of the formula's own
// parentheses around one node.
struct Nodo {
    Forma forma;
    char op;
    int16_t sinistro;
    int16_t destro;
    int16_t inizio;  // of the text in the formula, for a leaf and a function's name
    int16_t lunghezza;
};

// Every token makes at most one node, a sign two, a group's "(" one.
constexpr int16_t kReadingNodes = 2 * kFormulaSize;

bool isLettera(char c) { return c >= 'a' && c <= 'z' && c != 'x'; }

class Lettore {
public:
    Lettore(const char (&funzione)[kFormulaSize], int16_t lung) : funzione_(funzione) { dividi(lung); }

    bool valido() const { return valido_; }
    const char (&funzione() const)[kFormulaSize] { return funzione_; }
    const Nodo& nodo(int16_t k) const { return nodi_[k]; }

    // The evaluator's reading: each group from left to right, a leading sign on 0.
    int16_t catenaSinistra() {
        int16_t p = 0;
        azzera();
        int16_t radice = catenaDa(p);
        return p == nElementi_ ? radice : fallisci();
    }

    // The usual reading: sums of products of powers, the powers taken from the right.
    int16_t precedenze() {
        int16_t p = 0;
        azzera();
        int16_t radice = somma(p);
        return p == nElementi_ ? radice : fallisci();
    }

private:
    void dividi(int16_t lung) {
        for (int16_t k = 0; k < lung && valido_;) {
            char c = funzione_[k];
            int16_t inizio = k;
            if (isCifra(c)) {
                while (k < lung && isCifra(funzione_[k])) ++k;
                aggiungi(Elemento{Tipo::kNumero, 0, inizio, static_cast<int16_t>(k - inizio)});
            } else if (c == 'x') {
                aggiungi(Elemento{Tipo::kX, 0, k++, 1});
            } else if (isOperatore(c)) {
                aggiungi(Elemento{Tipo::kOperatore, c, k++, 1});
            } else if (c == ')') {
                aggiungi(Elemento{Tipo::kChiude, 0, k++, 1});
            } else {
                while (k < lung && isLettera(funzione_[k])) ++k;
                if (k == lung || funzione_[k] != '(') {
                    valido_ = false;
                    return;
                }
                // Two operands side by side: the value decides what the evaluator makes of them.
                Tipo prima = nElementi_ > 0 ? elementi_[nElementi_ - 1].tipo : Tipo::kOperatore;
                if (k == inizio && (prima == Tipo::kX || prima == Tipo::kChiude)) valido_ = false;
                aggiungi(Elemento{Tipo::kApre, 0, inizio, static_cast<int16_t>(k - inizio)});
                ++k;
            }
        }
    }

    void aggiungi(const Elemento& s) {
        if (nElementi_ == kFormulaSize) valido_ = false;
        if (valido_) elementi_[nElementi_++] = s;
    }

    void azzera() { nNodi_ = 0; }

    int16_t fallisci() {
        valido_ = false;
        return 0;
    }

    int16_t nuovo(const Nodo& n) {
        if (!valido_ || nNodi_ == kReadingNodes) return fallisci();
        nodi_[nNodi_] = n;
        return nNodi_++;
    }

    int16_t operazione(char op, int16_t sinistro, int16_t destro) {
        return nuovo(Nodo{Forma::kOperazione, op, sinistro, destro, 0, 0});
    }

    bool operatore(int16_t p, const char* quali) const {
        return p < nElementi_ && elementi_[p].tipo == Tipo::kOperatore &&
               std::strchr(quali, elementi_[p].op) != nullptr;
    }

    // A number, x, or a group with its function: read inside by leggi.
    template <typename Leggi>
    int16_t operando(int16_t& p, Leggi leggi) {
        if (!valido_ || p >= nElementi_) return fallisci();
        const Elemento& s = elementi_[p++];
        if (s.tipo == Tipo::kNumero || s.tipo == Tipo::kX)
            return nuovo(Nodo{Forma::kFoglia, 0, 0, 0, s.inizio, s.lunghezza});
        if (s.tipo != Tipo::kApre) return fallisci();
        int16_t dentro = leggi(p);
        if (p >= nElementi_ || elementi_[p].tipo != Tipo::kChiude) return fallisci();
        ++p;
        if (s.lunghezza == 0) return nuovo(Nodo{Forma::kGruppo, 0, dentro, 0, s.inizio, 0});
        return nuovo(Nodo{Forma::kFunzione, 0, dentro, 0, s.inizio, s.lunghezza});
    }

    int16_t catenaDa(int16_t& p) {
        auto gruppo = [this](int16_t& q) { return catenaDa(q); };
        int16_t accum;
        if (operatore(p, "+-")) {
            char op = elementi_[p++].op;
            int16_t zero = nuovo(Nodo{Forma::kZero, 0, 0, 0, 0, 0});
            accum = operazione(op, zero, operando(p, gruppo));
        } else {
            accum = operando(p, gruppo);
        }
        while (valido_ && operatore(p, "+-*/^")) {
            char op = elementi_[p++].op;
            accum = operazione(op, accum, operando(p, gruppo));
        }
        return accum;
    }

    int16_t somma(int16_t& p) {
        int16_t accum = prodotto(p, true);
        while (valido_ && operatore(p, "+-")) {
            char op = elementi_[p++].op;
            accum = operazione(op, accum, prodotto(p, false));
        }
        return accum;
    }

    // A leading sign takes the first power only: -x*2 is (0-x)*2, as the evaluator has it,
    // and -x^2 is 0-(x^2).
    int16_t prodotto(int16_t& p, bool primo) {
        int16_t accum;
        if (primo && operatore(p, "+-")) {
            char op = elementi_[p++].op;
            int16_t zero = nuovo(Nodo{Forma::kZero, 0, 0, 0, 0, 0});
            accum = operazione(op, zero, potenza(p));
        } else {
            accum = potenza(p);
        }
        while (valido_ && operatore(p, "*/")) {
            char op = elementi_[p++].op;
            accum = operazione(op, accum, potenza(p));
        }
        return accum;
    }

    int16_t potenza(int16_t& p) {
        int16_t base = operando(p, [this](int16_t& q) { return somma(q); });
        if (!valido_ || !operatore(p, "^")) return base;
        ++p;
        return operazione('^', base, potenza(p));
    }

    const char (&funzione_)[kFormulaSize];
    Elemento elementi_[kFormulaSize] = {};
    int16_t nElementi_ = 0;
    Nodo nodi_[kReadingNodes] = {};
    int16_t nNodi_ = 0;
    bool valido_ = true;
};

// A text that refuses to grow past its array.
class Testo {
public:
    explicit Testo(char (&testo)[kReadingSize]) : testo_(testo) { testo_[0] = '\0'; }
    void metti(const char* da, int16_t n) {
        if (n_ + n >= kReadingSize) {
            pieno_ = true;
            return;
        }
        std::memcpy(testo_ + n_, da, static_cast<size_t>(n));
        n_ = static_cast<int16_t>(n_ + n);
        testo_[n_] = '\0';
    }
    void metti(char c) { metti(&c, 1); }
    bool pieno() const { return pieno_; }

private:
    char (&testo_)[kReadingSize];
    int16_t n_ = 0;
    bool pieno_ = false;
};

// Every operation in its parentheses, the formula's own groups left out; a function's own
// parentheses hold its argument.
void scriviPiena(const Lettore& l, int16_t k, Testo& t, bool argomento = false) {
    const Nodo& n = l.nodo(k);
    switch (n.forma) {
    case Forma::kZero: t.metti('0'); break;
    case Forma::kFoglia: t.metti(l.funzione() + n.inizio, n.lunghezza); break;
    case Forma::kGruppo: scriviPiena(l, n.sinistro, t, argomento); break;
    case Forma::kFunzione:
        t.metti(l.funzione() + n.inizio, n.lunghezza);
        t.metti('(');
        scriviPiena(l, n.sinistro, t, true);
        t.metti(')');
        break;
    case Forma::kOperazione:
        if (!argomento) t.metti('(');
        scriviPiena(l, n.sinistro, t);
        t.metti(n.op);
        scriviPiena(l, n.destro, t);
        if (!argomento) t.metti(')');
        break;
    }
}

// The formula's tokens and groups as typed; an operation that is the left operand of
// another in [ ] (ordine), or one on the right of another in parentheses (the usual
// reading as the evaluator must be given it: from left to right, every operand on the
// right is then a single value). A leading sign is written as a sign.
void scriviCome(const Lettore& l, int16_t k, Testo& t, bool ordine, bool aDestra = false, bool aSinistra = false) {
    const Nodo& n = l.nodo(k);
    switch (n.forma) {
    case Forma::kZero: break;
    case Forma::kFoglia: t.metti(l.funzione() + n.inizio, n.lunghezza); break;
    case Forma::kGruppo:
    case Forma::kFunzione:
        t.metti(l.funzione() + n.inizio, n.lunghezza);
        t.metti('(');
        scriviCome(l, n.sinistro, t, ordine);
        t.metti(')');
        break;
    case Forma::kOperazione: {
        const bool quadre = ordine && aSinistra;
        const bool tonde = !ordine && aDestra;
        if (quadre) t.metti('[');
        if (tonde) t.metti('(');
        scriviCome(l, n.sinistro, t, ordine, false, true);
        t.metti(n.op);
        scriviCome(l, n.destro, t, ordine, true, false);
        if (tonde) t.metti(')');
        if (quadre) t.metti(']');
        break;
    }
    }
}

}  // namespace

bool leggiLettura(const char (&funzione)[kFormulaSize], int16_t lung, LetturaFormula& lettura) {
    Lettore l(funzione, lung);
    const int16_t sinistra = l.catenaSinistra();
    if (!l.valido()) return false;
    Testo ordine(lettura.ordine), piena(lettura.piena);
    scriviCome(l, sinistra, ordine, true);
    scriviPiena(l, sinistra, piena);
    lettura.lasciaOrdine = std::strchr(lettura.ordine, '[') != nullptr;
    const int16_t usuale = l.precedenze();
    if (!l.valido()) return false;
    Testo usuali(lettura.usuale), scrivere(lettura.scrivere);
    scriviPiena(l, usuale, usuali);
    scriviCome(l, usuale, scrivere, false);
    if (std::strlen(lettura.scrivere) > static_cast<size_t>(kFormulaSize)) lettura.scrivere[0] = '\0';
    return !ordine.pieno() && !piena.pieno() && !usuali.pieno() && !scrivere.pieno();
}
