#include "evaluator/plan.h"

#include <cmath>
#include <cstring>

#include "evaluator/evaluation.h"
#include "evaluator/field_margin.h"
#include "evaluator/number_fields.h"
#include "evaluator/reduction_step.h"

// The plan is compiled by running fx's steps on a text whose fields are stand-ins: nine
// characters, kInizioCampo and eight kCorpoCampo, with the step that wrote the field noted
// at its first position. The parentheses, the lengths, the groups and the function names
// that detLVL, IndiceOpen, IndiceClose, contrArg and the splice see are then those of
// every evaluation, since a field holds none of "(", ")" and the letters of a name (the
// digits, ".", "-", a NUL and "0"; fuoriCampo refuses every value that would print more).
//
// What the scan of a step reads is left: the scan of fx acts on one character at a time,
// and on a field it meets one of two things.
//  - An operator in front of it: the operand is the field, read whole by Cifra ("-"
//    included), the value valoreCampo gives.
//  - Nothing in front of it that it depends on (the start of the stretch, or an x, which
//    is one character): a "-" first is an operator, so a negative field subtracts its
//    magnitude (what Cifra reads behind the "-") from accum, and -0 at the start of a
//    stretch becomes 0 - 0 = +0; a digit first sets accum to the field's value.
// In both the field ends the reading: Cifra stops at its NUL, the filler after it is
// passed over, and the scan goes on right behind the field; or, with no filler, the run
// of digits and points ends behind its ninth character. Both hold when the character
// behind the field is none of a digit, "." and another field, which compilaTratto checks;
// it also refuses a field behind a number of the formula or behind another field, whose
// reading would run on into it. Those texts, the ones a splice would cut (longer than
// kLongestText) and anything else outside what the scan is shown to do here go to fx.
//
// The rest is newton's own code: applica for every operator, kFunzioni for the function,
// fuoriCampo and valoreCampo for the field (in one, inCampo), and the evaluation ends where fx's does, at the first
// result that is not finite or that a field cannot carry, with erroreCalcolo. So the mathematical functions are
// called with the same arguments in the same order, and their reports and the calculation-error report come in the
// same order.

namespace {

constexpr char kInizioCampo = '\x01';
constexpr char kCorpoCampo = '\x02';

bool isCampo(char c) { return c == kInizioCampo || c == kCorpoCampo; }

bool aggiungi(Piano& piano, const Operazione& operazione) {
    if (piano.operazioni >= kPlanOperations) return false;
    piano.operazione[piano.operazioni++] = operazione;
    return true;
}

// The code of operator op (one of kOperatori) with the operand of the code primo, the
// code of "+".
Codice conOperatore(Codice primo, char op) {
    int16_t k = 0;
    while (kOperatori[k] != op) ++k;
    return static_cast<Codice>(static_cast<int16_t>(primo) + k);
}

// Whether a field's reading ends with the field: the character at dopo, behind it, is
// neither a digit nor a point nor another field (the end of the stretch is a blank).
bool campoChiuso(const char (&testo)[kWorkSize], int16_t dopo, int16_t fine) {
    return dopo >= fine || (!isCifraOPunto(testo[dopo]) && !isCampo(testo[dopo]));
}

// The number of the formula that starts at da, read as Cifra reads it in the group
// buffer; dopo receives the position behind it. False when a field follows it, into
// which the reading would run on.
bool numero(const char (&testo)[kWorkSize], int16_t da, int16_t fine, double& valore, int16_t& dopo) {
    char studio[kWorkSize];
    azzVet(studio);
    dopo = da;
    while (dopo < fine && (dopo == da || isCifraOPunto(testo[dopo]))) {
        studio[dopo - da] = testo[dopo];
        ++dopo;
    }
    if (dopo < fine && isCampo(testo[dopo])) return false;
    int16_t j = 0;
    valore = Cifra(studio, 0, j);
    return j == dopo - da;
}

// The operations of the scan of the stretch da to fine - 1; false where the plan would
// depend on the values (see the top of the file) or where the scan would meet anything
// else than numbers, x, fields and operators followed by an operand.
bool compilaTratto(const char (&testo)[kWorkSize], const int16_t (&scrittoDa)[kWorkSize], int16_t da, int16_t fine,
                   Piano& piano) {
    char ultimo = ' ';  // what the scan read last: nothing, 'x', a number '9', a field 'f'
    int16_t i = da;
    double valore = 0.0;
    while (i < fine) {
        const char c = testo[i];
        const char dopo = i + 1 < fine ? testo[i + 1] : ' ';
        if (c == kInizioCampo) {
            if ((ultimo != ' ' && ultimo != 'x') || !campoChiuso(testo, static_cast<int16_t>(i + kFieldSize), fine))
                return false;
            if (!aggiungi(piano, {.codice = Codice::kCampo, .campo = scrittoDa[i]})) return false;
            i = static_cast<int16_t>(i + kFieldSize);
            ultimo = 'f';
        } else if (isCifraOPunto(c)) {
            if (!numero(testo, i, fine, valore, i) ||
                !aggiungi(piano, {.codice = Codice::kNumero, .costante = valore}))
                return false;
            ultimo = '9';
        } else if (c == 'x') {
            if (!aggiungi(piano, {.codice = Codice::kX})) return false;
            ++i;
            ultimo = 'x';
        } else if (isOperatore(c) && dopo == 'x') {
            if (!aggiungi(piano, {.codice = conOperatore(Codice::kPiuX, c)})) return false;
            i = static_cast<int16_t>(i + 2);
            ultimo = 'x';
        } else if (isOperatore(c) && isCifra(dopo)) {
            if (!numero(testo, static_cast<int16_t>(i + 1), fine, valore, i) ||
                !aggiungi(piano, {.codice = conOperatore(Codice::kPiuNumero, c), .costante = valore}))
                return false;
            ultimo = '9';
        } else if (isOperatore(c) && dopo == kInizioCampo) {
            if (!campoChiuso(testo, static_cast<int16_t>(i + 1 + kFieldSize), fine) ||
                !aggiungi(piano, {.codice = conOperatore(Codice::kPiuCampo, c), .campo = scrittoDa[i + 1]}))
                return false;
            i = static_cast<int16_t>(i + 1 + kFieldSize);
            ultimo = 'f';
        } else {
            return false;
        }
    }
    return true;
}

// The splice of f5funz on the stand-in text: positions op to cl become the field of step
// passo. False where f5funz would cut the text.
bool sostituisci(char (&testo)[kWorkSize], int16_t (&scrittoDa)[kWorkSize], int16_t& lung, int16_t op, int16_t cl,
                 int16_t passo) {
    const int16_t coda = static_cast<int16_t>(lung - (cl + 1));
    if (op < 0 || coda < 0 || op + kFieldSize + coda > kLongestText) return false;
    const int16_t dove = static_cast<int16_t>(op + kFieldSize);
    std::memmove(&testo[dove], &testo[cl + 1], static_cast<std::size_t>(coda));
    std::memmove(&scrittoDa[dove], &scrittoDa[cl + 1], sizeof scrittoDa[0] * static_cast<std::size_t>(coda));
    testo[op] = kInizioCampo;
    for (int16_t k = 1; k < kFieldSize; ++k) testo[op + k] = kCorpoCampo;
    scrittoDa[op] = passo;
    lung = static_cast<int16_t>(dove + coda);
    return true;
}

// One step of fx on the stand-in text, its operations added to the plan: the stretch that
// newton evaluates, its function, the splice. False where the plan does not apply.
bool compilaPasso(char (&testo)[kWorkSize], int16_t (&scrittoDa)[kWorkSize], int16_t& lung, int16_t LVL,
                  int16_t passo, Piano& piano) {
    int16_t iOp = IndiceOpen(testo, LVL, lung), iCl = 0, da = 0, fine = lung;
    if (LVL != 0) {
        iCl = IndiceClose(testo, iOp, lung);
        if (testo[iOp] != '(' || iCl <= iOp) return false;
        da = static_cast<int16_t>(iOp + 1);
        fine = iCl;
    } else {
        iOp = 0;
        iCl = static_cast<int16_t>(lung - 1);
    }
    const int16_t inizio = piano.operazioni;
    if (fine - da > kLongestText || !compilaTratto(testo, scrittoDa, da, fine, piano)) return false;
    const int16_t arg = contrArg(iOp, testo);
    const auto op = static_cast<int16_t>(iOp - kFunzioni[arg].lunghezza);
    // The name is letters only: the splice removes no field and no parenthesis with it.
    for (int16_t k = op < 0 ? 0 : op; k < iOp; ++k)
        if (isCampo(testo[k]) || testo[k] == '(' || testo[k] == ')') return false;
    if (arg == 0 && piano.operazioni == inizio + 1 && piano.operazione[inizio].codice == Codice::kCampo)
        piano.operazione[inizio].codice = Codice::kRilettura;
    else if (!aggiungi(piano,
                       {.codice = kFunzioni[arg].applica == nullptr ? Codice::kFinePasso : Codice::kFineFunzione,
                        .funzione = arg}))
        return false;
    return sostituisci(testo, scrittoDa, lung, op, iCl, passo);
}

// fx's loop of steps on the stand-in text; false where the plan does not apply.
bool compilaPassi(Piano& piano) {
    char testo[kWorkSize];
    int16_t scrittoDa[kWorkSize] = {};
    int16_t lung = piano.lung, ok = 0;
    azzVet(testo);
    copyVet(piano.funzione, testo, lung);
    for (int16_t k = 0; k < lung; ++k)
        if (isCampo(testo[k])) return false;
    int16_t LVL = detLVL(testo, lung);
    for (int16_t passo = 0; passo < kPlanSteps; ++passo) {
        if (!compilaPasso(testo, scrittoDa, lung, LVL, passo, piano)) return false;
        LVL = detLVL(testo, lung);
        // The first step to leave no parenthesis is granted one more, the extra pass.
        if (LVL == 0 && ok == 1) return true;
        if (LVL == 0) ok = 1;
    }
    return false;
}

// accum = accum <op> operand, as the scan of a step does it: false when the result is not
// finite, which ends the evaluation. Inlined in every case of the plan's loop: called out
// of line, its call and the extended operand's spill cost a formula of constants about a
// quarter of its time.
[[gnu::always_inline]] inline bool opera(char op, double operand, double& accum, Segnalazioni& s) {
    accum = applica(op, accum, operand, s);
    return std::isfinite(accum);
}

double fallita(int16_t& err) {
    err = 1;
    return 0.0;
}

// The field of a lone field r written and read back. -0 is read as 0 - 0 = +0, any other
// value as itself. A field value r is carried by a field (|r| is below 999999999.5, and
// 99999999 when negative). From 1e-4 on r is N / 10^d rounded, N of at most nine digits:
// printed to nine digits it gives N's digits back in the same places (r is within 2^-53
// of N / 10^d, far closer than half a unit of the ninth digit), so its field reads r
// again. Below 1e-4 "%.20f" prints r's binary value, which may lie just below N / 10^d
// and be cut one unit lower. The sweep of the fields checks both.
double riletto(double campo) {
    const double r = campo == 0 ? 0.0 : campo;
    return std::fabs(r) >= 1e-4 ? r : valoreCampo(r);
}

// An evaluation that keeps nothing beside the value: every hook is empty, and the loop
// below is then the plain evaluation.
struct SoloValore {
    static constexpr bool kMargini = false;
    void esatto() {}
    void campo(int16_t) {}
    void opera(char, double, double, int16_t, double) {}
    void funzione(int16_t, double, double) {}
    void scriviCampo(int16_t, double) {}
    void rilettura(int16_t, int16_t, double) {}
};

// The plan's operations at x, with m told what each did: the value, and err 1 after a
// calculation error (the value is then 0.0).
template <class Margini>
[[gnu::always_inline]] inline double valuta(const Piano& piano, double x, int16_t& err, Segnalazioni& s, Margini& m) {
    double campi[kPlanSteps];  // what the field of each step reads back as
    double* campo = campi;     // the next step's
    double accum = 0.0;
    // accum <op> b, the margins told; false when the result fails.
    auto conOperando = [&](char op, double b, int16_t campoB) {
        const double a = accum;
        if (!opera(op, b, accum, s)) return false;
        m.opera(op, a, b, campoB, accum);
        return true;
    };
    const Operazione* const fine = piano.operazione + piano.operazioni;
    for (const Operazione* o = piano.operazione; o != fine; ++o) {
        const double prima = accum;
        switch (o->codice) {
        case Codice::kX:
            accum = x;
            m.esatto();
            break;
        case Codice::kNumero:
            accum = o->costante;
            m.esatto();
            break;
        case Codice::kCampo:
            // A "-" first is the operator: the field's magnitude is subtracted.
            if (!std::signbit(campi[o->campo])) {
                accum = campi[o->campo];
                m.campo(o->campo);
            } else if (!conOperando('-', -campi[o->campo], o->campo)) {
                return fallita(err);
            }
            break;
        case Codice::kPiuX:
            if (!conOperando('+', x, -1)) return fallita(err);
            break;
        case Codice::kMenoX:
            if (!conOperando('-', x, -1)) return fallita(err);
            break;
        case Codice::kPerX:
            if (!conOperando('*', x, -1)) return fallita(err);
            break;
        case Codice::kDivisoX:
            if (!conOperando('/', x, -1)) return fallita(err);
            break;
        case Codice::kAllaX:
            if (!conOperando('^', x, -1)) return fallita(err);
            break;
        case Codice::kPiuNumero:
            if (!conOperando('+', o->costante, -1)) return fallita(err);
            break;
        case Codice::kMenoNumero:
            if (!conOperando('-', o->costante, -1)) return fallita(err);
            break;
        case Codice::kPerNumero:
            if (!conOperando('*', o->costante, -1)) return fallita(err);
            break;
        case Codice::kDivisoNumero:
            if (!conOperando('/', o->costante, -1)) return fallita(err);
            break;
        case Codice::kAllaNumero:
            if (!conOperando('^', o->costante, -1)) return fallita(err);
            break;
        case Codice::kPiuCampo:
            if (!conOperando('+', campi[o->campo], o->campo)) return fallita(err);
            break;
        case Codice::kMenoCampo:
            if (!conOperando('-', campi[o->campo], o->campo)) return fallita(err);
            break;
        case Codice::kPerCampo:
            if (!conOperando('*', campi[o->campo], o->campo)) return fallita(err);
            break;
        case Codice::kDivisoCampo:
            if (!conOperando('/', campi[o->campo], o->campo)) return fallita(err);
            break;
        case Codice::kAllaCampo:
            if (!conOperando('^', campi[o->campo], o->campo)) return fallita(err);
            break;
        case Codice::kFineFunzione: accum = kFunzioni[o->funzione].applica(accum, s); [[fallthrough]];
        case Codice::kFinePasso:
            if constexpr (!Margini::kMargini) {
                if (!inCampo(accum, *campo++)) return fallita(err);
            } else {
                double errore = 0;
                if (!inCampo(accum, *campo, errore)) return fallita(err);
                m.funzione(o->codice == Codice::kFineFunzione ? o->funzione : int16_t{0}, prima, accum);
                m.scriviCampo(static_cast<int16_t>(campo - campi), errore);
                ++campo;
            }
            accum = 0.0;
            break;
        case Codice::kRilettura:
            m.rilettura(o->campo, static_cast<int16_t>(campo - campi), campi[o->campo]);
            *campo++ = riletto(campi[o->campo]);
            break;
        default: __builtin_unreachable();  // no other code is compiled: no test of the range
        }
    }
    // A compiled plan has at least two steps, the extra pass among them.
    return campo != campi ? campo[-1] : 0.0;
}

}  // namespace

void compilaPiano(const char (&funzione)[kFormulaSize], int16_t lung, Piano& piano) {
    if (lung < 0) lung = 0;
    if (lung > kFormulaSize) lung = kFormulaSize;
    copyVet(funzione, piano.funzione, kFormulaSize);
    piano.lung = lung;
    piano.operazioni = 0;
    piano.conFx = !compilaPassi(piano);
    if (piano.conFx) piano.operazioni = 0;
}

double fxPianoSilenzioso(const Piano& piano, double x, int16_t& err, Segnalazioni& s) {
    err = 0;
    if (piano.conFx) return fxSilenzioso(piano.funzione, piano.lung, x, err, s);
    SoloValore nulla;
    return valuta(piano, x, err, s, nulla);
}

bool puoSegnalare(const Piano& piano) {
    if (piano.conFx) return true;
    for (int16_t k = 0; k < piano.operazioni; ++k) {
        const Operazione& o = piano.operazione[k];
        const bool potenza =
            o.codice == Codice::kAllaX || o.codice == Codice::kAllaNumero || o.codice == Codice::kAllaCampo;
        const bool logaritmo = o.codice == Codice::kFineFunzione && static_cast<Funzione>(o.funzione) == Funzione::ln;
        if (potenza || logaritmo) return true;
    }
    return false;
}

double fxPianoConMargine(const Piano& piano, double x, int16_t& err, Segnalazioni& s, double& margine) {
    err = 0;
    if (piano.conFx) {
        margine = HUGE_VAL;
        return fxSilenzioso(piano.funzione, piano.lung, x, err, s);
    }
    MarginiCampi margini;
    const double y = valuta(piano, x, err, s, margini);
    margine = err == 1 ? 0 : margini.margine(y);
    return y;
}
