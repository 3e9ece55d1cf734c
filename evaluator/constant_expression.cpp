// A reader by recursive descent that computes as it reads: each rule of the grammar is a
// member, and the first fault stops the reading where it stands.
#include "evaluator/constant_expression.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/formula.h"
#include "console/function_table.h"
#include "platform/arithmetic.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kE = 2.71828182845904523536028747135266250L;

bool isSpazio(char c) { return c == ' ' || c == '\t'; }
bool isLetteraMinuscola(char c) { return c >= 'a' && c <= 'z'; }

// The members call each other from the loosest binding to the tightest: somma, prodotto, segno,
// potenza, primo, and gruppo goes back to somma for what stands in parentheses. They share p_, the
// next character to read, and esito_, which keeps the first fault. Neither is ever reset, so a
// reader serves for one text.
class Lettore {
public:
    explicit Lettore(const char* testo) : testo_(testo) {}

    // The length is checked before anything is read: it keeps positions within int16_t, the copy
    // in numero within its buffer, and the depth of the recursion bounded. After somma only the
    // end of the text may remain, so "2 3" is refused at the 3.
    EsitoCostante leggi(long double& valore) {
        if (std::strlen(testo_) > static_cast<size_t>(kLongestConstant))
            return rifiuta(kLongestConstant, "la costante \x8A troppo lunga (al massimo 200 caratteri)");
        valore = somma();
        if (fallita()) return esito_;
        salta();
        if (testo_[p_] == ')') return rifiuta(p_, "parentesi chiusa senza una aperta");
        if (testo_[p_] != '\0') return rifiuta(p_, "manca un'operazione tra due valori");
        esito_.accettata = true;
        return esito_;
    }

private:
    // A reason that is not empty is itself the mark of a fault, so every message given to rifiuta
    // needs at least one character.
    bool fallita() const { return esito_.perche[0] != '\0'; }

    // Only the first fault is recorded. Callers may meet others while they return through the
    // rules, and those must not replace the position and reason already found.
    EsitoCostante rifiuta(int16_t posizione, const char* perche) {
        if (!fallita()) {
            esito_.posizione = posizione;
            esito_.perche = perche;
        }
        return esito_;
    }
    // The 0 only fills the place of a value; it means nothing once fallita() is true.
    long double fallisci(int16_t posizione, const char* perche) {
        rifiuta(posizione, perche);
        return 0;
    }

    void salta() {
        while (isSpazio(testo_[p_])) ++p_;
    }
    // The next character that is not a blank, the reading moved to it.
    char prossimo() {
        salta();
        return testo_[p_];
    }

    // Terms are joined from the left as they are read: 5-2-1 gives 3, then 2. dove keeps the
    // operator's place, so that an overflow is reported there.
    long double somma() {
        long double v = prodotto();
        for (char c = prossimo(); !fallita() && (c == '+' || c == '-'); c = prossimo()) {
            const int16_t dove = p_++;
            const long double w = prodotto();
            v = c == '+' ? v + w : v - w;
            finito(v, dove);
        }
        return v;
    }

    // Also from the left: 8/4*2 is 4. Operands come from segno, which is why 2*-3 needs no
    // parentheses.
    long double prodotto() {
        long double v = segno();
        for (char c = prossimo(); !fallita() && (c == '*' || c == '/'); c = prossimo()) {
            const int16_t dove = p_++;
            const long double w = segno();
            if (fallita()) return 0;
            if (c == '/' && w == 0) return fallisci(dove, "divisione per 0");
            v = c == '*' ? v * w : v / w;
            finito(v, dove);
        }
        return v;
    }

    // A sign takes what follows it, a power included: -2^2 is -(2^2).
    long double segno() {
        const char c = prossimo();
        if (c != '+' && c != '-') return potenza();
        ++p_;
        const long double v = segno();
        return c == '-' ? -v : v;
    }

    // Powers from the right: 2^3^2 is 2^9; the exponent may have its own sign.
    long double potenza() {
        // The exponent is read through segno, which comes back here for a further "^": in 2^3^2
        // the inner call gives 9 and the outer one 512. It also allows 2^-1.
        const long double base = primo();
        if (fallita() || prossimo() != '^') return base;
        const int16_t dove = p_++;
        const long double esponente = segno();
        if (fallita()) return 0;
        if (base == 0 && esponente < 0) return fallisci(dove, "0 elevato a un esponente negativo");
        // A negative base gets here only from parentheses, since segno applies a leading sign
        // after the power. (-2)^3 is accepted, (-8)^(1/3) refused.
        if (base < 0 && std::trunc(esponente) != esponente)
            return fallisci(dove, "un numero negativo elevato a un esponente non intero");
        // Any base to the exponent 0 is 1, 0^0 included, without calling powerExtended.
        const long double v = esponente == 0 ? 1.0L : powerExtended(base, esponente);
        finito(v, dove);
        return v;
    }

    // The first character alone chooses the rule; the last four cases only pick the message that
    // fits the fault.
    long double primo() {
        const char c = prossimo();
        const int16_t inizio = p_;
        if (c == '(') {
            ++p_;
            return gruppo(inizio);
        }
        if (isCifraOPunto(c)) return numero();
        if (isLetteraMinuscola(c)) return nome();
        if (c == '\0') return fallisci(p_, "manca un valore alla fine");
        if (c == ')') return fallisci(p_, "manca un valore prima della parentesi chiusa");
        if (isOperatore(c)) return fallisci(p_, "manca un valore prima di questa operazione");
        return fallisci(p_, "simbolo sconosciuto: una costante si scrive con numeri, pi, e, + - * / ^, le funzioni "
                            "sen( cos( tan( rad( ln( e le parentesi");
    }

    // The inside of a group whose "(" is at aperta, and its ")".
    long double gruppo(int16_t aperta) {
        const long double v = somma();
        if (fallita()) return 0;
        // An unclosed group is reported at its "(", not at the place where the ")" was missed.
        if (prossimo() != ')') return fallisci(aperta, "questa parentesi non \x8A chiusa");
        ++p_;
        return v;
    }

    long double numero() {
        const int16_t inizio = p_;
        int16_t punti = 0;
        while (isCifraOPunto(testo_[p_])) punti = static_cast<int16_t>(punti + (testo_[p_++] == '.'));
        if (punti > 1) return fallisci(inizio, "un numero ha al massimo un punto decimale");
        if (p_ - inizio == 1 && punti == 1) return fallisci(inizio, "un punto senza cifre");
        // The conversion works on a copy holding just the digits and the point. On the text itself
        // strtold would take "2e3" as 2000; here it gives 2, and the "e" left over is refused as a
        // missing operation.
        char cifre[kLongestConstant + 1];
        std::memcpy(cifre, testo_ + inizio, static_cast<size_t>(p_ - inizio));
        cifre[p_ - inizio] = '\0';
        return std::strtold(cifre, nullptr);
    }

    // pi, e, or a function of the table with its argument in its parentheses.
    long double nome() {
        const int16_t inizio = p_;
        while (isLetteraMinuscola(testo_[p_])) ++p_;
        const int16_t lettere = static_cast<int16_t>(p_ - inizio);
        const char* parola = testo_ + inizio;
        if (lettere == 2 && std::strncmp(parola, "pi", 2) == 0) return kPi;
        if (lettere == 1 && parola[0] == 'e') return kE;
        for (const RigaFunzione& riga : kTabellaFunzioni)
            if (lettere == lettereNome(riga) &&
                std::strncmp(parola, riga.simbolo, static_cast<size_t>(lettere)) == 0) {
                if (testo_[p_] != '(')
                    return fallisci(p_, "dopo il nome di una funzione va la sua parentesi: sen(pi/6)");
                ++p_;
                const long double v = gruppo(static_cast<int16_t>(p_ - 1));
                if (fallita()) return 0;
                return funzione(riga.funzione, v, inizio);
            }
        return fallisci(inizio, "nome sconosciuto: pi, e, o una funzione tra sen( cos( tan( rad( ln(");
    }

    // dove is the start of the function's name, where its faults are reported. Only the tangent
    // goes through finito: near a pole it can grow without bound, while the others stay small for
    // an operand within the doubles.
    long double funzione(Funzione f, long double v, int16_t dove) {
        switch (f) {
        case Funzione::sen: return sineExtended(v);
        case Funzione::cos: return cosineExtended(v);
        case Funzione::tan: return finito(tangentExtended(v), dove);
        case Funzione::rad:
            if (v < 0) return fallisci(dove, "la radice di un numero negativo");
            return std::sqrt(v);
        case Funzione::ln:
            if (v == 0) return fallisci(dove, "il logaritmo di 0");
            if (v < 0) return fallisci(dove, "il logaritmo di un numero negativo");
            return logarithmExtended(v);
        case Funzione::nessuna: break;
        }
        return v;
    }

    // A result in extended precision that no double can hold is refused where it is made.
    long double finito(long double v, int16_t dove) {
        // Written as a negated "<=" so that a NaN, which fails every comparison, is refused along
        // with the infinities.
        if (!(std::fabs(v) <= DBL_MAX)) return fallisci(dove, "un valore oltre il pi\x97 grande numero dei double");
        return v;
    }

    const char* testo_;
    int16_t p_ = 0;
    EsitoCostante esito_;
};

// A lone number, with its sign, is read as one: rounded once from its digits, as the
// dialog's reading rounds it.
bool soloNumero(const char* testo) {
    const char* p = testo;
    while (isSpazio(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    const char* cifre = p;
    while (isCifraOPunto(*p)) ++p;
    while (isSpazio(*p)) ++p;
    return *p == '\0' && p != cifre;
}

}  // namespace

// When the reader refuses the text, valore keeps what it held; at the range check below it has
// already been written. Callers must look at accettata before using it.
EsitoCostante leggiCostante(const char* testo, double& valore) {
    Lettore lettore(testo);
    long double v = 0;
    EsitoCostante esito = lettore.leggi(v);
    if (!esito.accettata) return esito;
    valore = soloNumero(testo) ? std::strtod(testo, nullptr) : static_cast<double>(v);
    if (!(std::fabs(valore) <= DBL_MAX)) {
        esito.accettata = false;
        esito.perche = "un valore oltre il pi\x97 grande numero dei double";
    }
    return esito;
}
